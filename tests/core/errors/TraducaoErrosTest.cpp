/*
 * Tests TraduzExcecao, which takes an error class, a message and, for engine errors, a numeric
 * code. It returns an optional message with a box kind, a text and a reconnect flag. One table row
 * per pattern runs as a parameterized suite, grouped by class: dataset texts, engine codes,
 * conversion errors and other texts. Separate tests check the cases that give no message and texts
 * whose markers lack the parts that are cut out. Another checks that errors actually raised by
 * data::DataSet, and by text's date helpers, still reach the intended rows.
 */
#include "core/errors/TraducaoErros.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/Conversion.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// codigo is 0 for every class but InterBase, where it alone chooses the row; reconecta is true
// only for the lost-connection texts.
struct Caso {
    const char *nome;
    ClasseErro classe;
    QString mensagem;
    long codigo;
    CaixaErro caixa;
    QString texto;
    bool reconecta;
};

void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << caso.nome;
}

// Shared pieces of the structure-update instructions, reused across the Estrutura rows.
const QString atualize = QStringLiteral(u"Atualize a estrutura dos arquivos!!!");
const QString como =
    QStringLiteral(u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

// One row per pattern: the message the handler shows for each kind of error.
const Caso casos[] = {
    {"campoNaoEncontrado", ClasseErro::BancoDados, QStringLiteral("cdsAux: Field 'VALOR' not found"), 0,
     CaixaErro::Estrutura,
     QStringLiteral(u"O Campo \"VALOR\" não foi encontrado na tabela cdsAux!! \r") + atualize + "\r" + como + "\r\r"
         + QStringLiteral(u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                          u"\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
     false},
    {"tipoModificado", ClasseErro::BancoDados, QStringLiteral("cdsCli: Field 'MEXER' is not of the expected type"), 0,
     CaixaErro::Estrutura,
     QStringLiteral(u"O Tipo do Campo \"MEXER\" foi modificado !!  \r") + atualize + "\r"
         + QStringLiteral(u"Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                          u"\"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a "
                          u"\"Definição das tabelas\" pela internet no site."),
     false},
    {"violacaoDeChaveExata", ClasseErro::BancoDados, QStringLiteral("Key violation"), 0, CaixaErro::Aviso,
     QStringLiteral(u"Não foi possível inserir este Registro. Violação de Chave!!"), false},
    {"mestreComDetalhes", ClasseErro::BancoDados, QStringLiteral("Master has detail records. Cannot delete or modify."),
     0, CaixaErro::Informacao,
     QStringLiteral(u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
                    u"Verifique e tente novamente..."),
     false},
    {"dataInvalida", ClasseErro::BancoDados, QStringLiteral(u"'31/02/2019' não é uma data válida"), 0,
     CaixaErro::Informacao, QStringLiteral(u"Data inválida, favor redigitá-la."), false},
    {"campoObrigatorio", ClasseErro::BancoDados, QStringLiteral("Field 'NOME' must have a value"), 0,
     CaixaErro::Informacao, QStringLiteral("O Campo 'NOME' deve ser preenchido!!"), false},
    {"registroTravado", ClasseErro::BancoDados, QStringLiteral("Record locked by another user. Table: X"), 0,
     CaixaErro::Informacao,
     QStringLiteral(u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou "
                    u"tente mais tarde."),
     false},
    {"registroExcluido", ClasseErro::BancoDados, QStringLiteral("Record/Key deleted"), 0, CaixaErro::Informacao,
     QStringLiteral(u"Este registro foi excluído por outro usuário!!"), false},
    {"valorExigido", ClasseErro::BancoDados, QStringLiteral("Field value required. Field: NOME"), 0,
     CaixaErro::Informacao, QStringLiteral("O Campo NOME deve ser preenchido!!"), false},
    {"datasetFechado", ClasseErro::BancoDados, QStringLiteral("Cannot perform this operation on a closed dataset"), 0,
     CaixaErro::Informacao, QStringLiteral(u"Um Arquivo utilizado por esta janela não está Aberto!!"), false},
    {"semImpressora", ClasseErro::BancoDados, QStringLiteral("There is no default printer currently selected"), 0,
     CaixaErro::Informacao, QStringLiteral(u"ATENÇÃO! Não existe impressora instala ou definida como padrão."), false},
    {"tabelaInexistente", ClasseErro::BancoDados, QStringLiteral("Table does not exist. File: CLIENTES.DB"), 0,
     CaixaErro::Informacao, QStringLiteral(u"O Arquivo não existe. -> CLIENTES.DB"), false},
    {"foraDeEdicao", ClasseErro::BancoDados, QStringLiteral("Dataset not in edit or insert mode"), 0,
     CaixaErro::Informacao, QStringLiteral(u"O Arquivo não está em modo edição ou inserção!!"), false},
    {"focoDesabilitado", ClasseErro::BancoDados, QStringLiteral("Cannot focus a disabled or invisible window"), 0,
     CaixaErro::Informacao, QStringLiteral(u"Não é possível focar uma janela invisível ou inexistente!!"), false},
    {"datasetVazio", ClasseErro::BancoDados, QStringLiteral("Cannot perform this operation on an empty dataset"), 0,
     CaixaErro::Informacao, QStringLiteral(u"Operação inválida em uma tabela vazia!!"), false},
    {"datalinkCircular", ClasseErro::BancoDados, QStringLiteral("Circular datalinks are not allowed"), 0,
     CaixaErro::Informacao, QStringLiteral("Ocorreu um Circular Datalink!!"), false},
    {"numeroInvalido", ClasseErro::BancoDados, QStringLiteral(u"'1,2,3' não é um número válido"), 0,
     CaixaErro::Informacao, QStringLiteral(u"Número inválido favor redigitá-lo!"), false},
    {"violacaoDeChaveComTexto", ClasseErro::BancoDados, QStringLiteral("Key violation."), 0, CaixaErro::Informacao,
     QStringLiteral(u"Violação de chave primária! Código já existe! Verifique! \rKey violation."), false},
    {"entradaInvalida", ClasseErro::BancoDados,
     QStringLiteral("Invalid input value.  Use escape key to abandon changes"), 0, CaixaErro::Informacao,
     QStringLiteral(u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                    u"anterior"),
     false},
    {"foraDaFaixa", ClasseErro::BancoDados,
     QStringLiteral(u"150 não é um valor válido para o campo 'PercConsumo'. A faixa permitida é de 0 a 100"), 0,
     CaixaErro::Informacao,
     QStringLiteral(u"O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve "
                    u"estar entre  <0>  e  <100%>"),
     false},
    {"foraDaFaixaOutroCampo", ClasseErro::BancoDados,
     QStringLiteral(u"-1 não é um valor válido para o campo 'PERC'. A faixa permitida é de 0 a 9"), 0, CaixaErro::Informacao,
     QStringLiteral(u"O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <PERC>  deve estar entre  <0>  e  "
                    u"<9%>"),
     false},
    {"conexaoPerdidaNoDataset", ClasseErro::BancoDados, QStringLiteral("Unable to complete network request"), 0,
     CaixaErro::Informacao, QStringLiteral(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"),
     true},
    {"outroTextoDoDataset", ClasseErro::BancoDados, QStringLiteral("Something odd"), 0, CaixaErro::Informacao,
     QStringLiteral("Something odd"), false},

    {"codigoChavePrimaria", ClasseErro::InterBase, QStringLiteral("violation"), 335544665, CaixaErro::Informacao,
     QStringLiteral(u"Chave Primária já existente. Regitro não pode ser duplicado"), false},
    {"codigoComMensagem", ClasseErro::InterBase, QStringLiteral("bad address"), 335544324, CaixaErro::Informacao,
     QStringLiteral(u"Endereço inválido para o Banco de dados. Conexão não está Ativabad address"), false},
    {"codigoInterno", ClasseErro::InterBase, QStringLiteral("bug"), 335544415, CaixaErro::Informacao,
     QStringLiteral("Internal ERROR. bug"), false},

    {"conversao", ClasseErro::Conversao, QStringLiteral(u"'abc' não é um valor inteiro válido"), 0,
     CaixaErro::Informacao,
     QStringLiteral(u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
                    u"seguinte Erro Ocorreu:'abc' não é um valor inteiro válido"),
     false},

    {"tabelaDesconhecida", ClasseErro::Outra,
     QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nCLIENTES\nAt line 1, column 15"), 0,
     CaixaErro::Estrutura,
     QStringLiteral(u"A Tabela \"CLIENTES\" não foi encontrada no banco de dados !! \r") + atualize + "\r" + como
         + "\r\r"
         + QStringLiteral(u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                          u"\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
     false},
    {"colunaDesconhecida", ClasseErro::Outra,
     QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nD.COD_TCE\nAt line 1, column 8"), 0,
     CaixaErro::Estrutura,
     QStringLiteral(u"O Campo \"D.COD_TCE\" não foi encontrado na tabela !! \r") + atualize + "\r" + como + "\r\r"
         + QStringLiteral(u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                          u"\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo site."),
     false},
    {"conexaoPerdida", ClasseErro::Outra, QStringLiteral("Unable to complete network request to host \"srv\""), 0,
     CaixaErro::Informacao,
     QStringLiteral(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\""), true},
    {"qualquerOutro", ClasseErro::Outra, QStringLiteral("lock conflict on no wait transaction"), 0,
     CaixaErro::Informacao, QStringLiteral("O seguinte erro ocorreu...\rErro:lock conflict on no wait transaction"),
     false},
};

// Runs every row of casos as its own test, named by nome.
class TraducaoErrosTabela : public testing::TestWithParam<Caso> {};

TEST_P(TraducaoErrosTabela, mostraAMensagemDaLinhaQueCasa)
{
    const Caso &caso = GetParam();
    // Calls elsewhere pass no code, so codigo has a default.
    const auto mensagem = TraduzExcecao(caso.classe, caso.mensagem, caso.codigo);
    // ASSERT so the checks below never read an empty optional.
    ASSERT_TRUE(mensagem.has_value());
    EXPECT_EQ(mensagem->caixa, caso.caixa);
    EXPECT_EQ(mensagem->texto.toStdString(), caso.texto.toStdString());
    EXPECT_EQ(mensagem->reconecta, caso.reconecta);
}

INSTANTIATE_TEST_SUITE_P(Padroes, TraducaoErrosTabela, testing::ValuesIn(casos),
                         [](const testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

TEST(TraducaoErros, codigoFirebirdNaoListadoNaoMostraNada)
{
    // A code with no row gives no message, even though a message text is present.
    EXPECT_FALSE(TraduzExcecao(ClasseErro::InterBase, QStringLiteral("x"), 335544999).has_value());
}

TEST(TraducaoErros, mensagemVaziaDoDatasetNaoMostraNada)
{
    // An empty dataset text gives no message, unlike an unmatched non-empty text, which is shown
    // as is.
    EXPECT_FALSE(TraduzExcecao(ClasseErro::BancoDados, QString()).has_value());
}

TEST(TraducaoErros, textosMalFormadosNaoQuebramOsRecortes)
{
    // The cut positions come from the text; none may read outside it.
    for (const QString &m : {QStringLiteral(u"não é um valor válido para o campo"), QStringLiteral("Field not found"),
                             QStringLiteral("must have a value"), QStringLiteral("Field value required"),
                             QStringLiteral(u"x não é um valor válido para o campo 'a'. A faixa permitida é de")}) {
        // Each text has its marker but lacks the quotes, names or numbers after it. A message is
        // still returned, so no cut reads outside the text.
        EXPECT_TRUE(TraduzExcecao(ClasseErro::BancoDados, m).has_value()) << m.toStdString();
    }
    // Neither marker text is followed by a name line, and a message is still returned.
    EXPECT_TRUE(TraduzExcecao(ClasseErro::Outra, QStringLiteral("TABLE UNKNOWN")).has_value());
    EXPECT_TRUE(TraduzExcecao(ClasseErro::Outra, QStringLiteral("column unknown")).has_value());
}

} // namespace

namespace {

/// The text of the error `acao` raises.
QString textoDoErro(const std::function<void()> &acao)
{
    // Returns what() read as UTF-8. An action that throws nothing gives an empty string, which the
    // dataset class turns into no message, so the ASSERT in the loop names the case.
    try {
        acao();
    } catch (const std::exception &erro) {
        return QString::fromUtf8(erro.what());
    }
    return QString();
}

// The conversion errors as the dataset layer raises them, in Portuguese, still
// recognised by the translator's rows.
TEST(TraducaoErros, osErrosDeConversaoDaCamadaDeDadosSaoPortuguesesEReconhecidos)
{
    // A SmallInt, a Float and a Date field. createDataSet and append open a record to write into,
    // so the setters raise real conversion errors.
    data::DataSet ds;
    ds.addField(data::FieldDef(QStringLiteral("N"), data::FieldType::SmallInt));
    ds.addField(data::FieldDef(QStringLiteral("SALDO"), data::FieldType::Float));
    ds.addField(data::FieldDef(QStringLiteral("D"), data::FieldType::Date));
    ds.createDataSet();
    ds.append();
    struct Caso {
        const char *nome;
        std::function<void()> acao;
        ClasseErro classe;
        QString mostrado;
    };
    // Setting 40000 in the SmallInt N yields the range message with the SmallInt limits -32768 and
    // 32767. Setting "abc" in N yields a text no row matches, so it is shown unchanged. The date
    // texts from text::invalidDate and text::invalidDateTime reach the date row. Setting an
    // impossible date in D is classed as Conversao, so the generic conversion message wraps the
    // raw text.
    const Caso casos[] = {
        {"faixa", [&] { ds.fieldByName(QStringLiteral("N")).setAsInteger(40000); }, ClasseErro::BancoDados,
         QStringLiteral(u"O Valor Informado de: <40000%> é Inválido!!  O Valor do Campo  <N>  deve estar entre  "
                        u"<-32768>  e  <32767%>")},
        {"numero", [&] { ds.fieldByName(QStringLiteral("SALDO")).setAsString(QStringLiteral("1x")); },
         ClasseErro::BancoDados, QStringLiteral(u"Número inválido favor redigitá-lo!")},
        {"inteiro", [&] { ds.fieldByName(QStringLiteral("N")).setAsString(QStringLiteral("abc")); },
         ClasseErro::BancoDados, QStringLiteral(u"'abc' não é um valor inteiro válido para o campo 'N'")},
        {"dataNoDataset", [] { throw data::DatabaseError(text::invalidDate(QStringLiteral("31/02/2019"))); },
         ClasseErro::BancoDados, QStringLiteral(u"Data inválida, favor redigitá-la.")},
        {"dataEHora", [] { throw data::DatabaseError(text::invalidDateTime(QStringLiteral("x"))); },
         ClasseErro::BancoDados, QStringLiteral(u"Data inválida, favor redigitá-la.")},
        {"dataConvertida", [&] { ds.fieldByName(QStringLiteral("D")).setAsString(QStringLiteral("31/02/2019")); },
         ClasseErro::Conversao,
         QStringLiteral(u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                        u"permitida! O seguinte Erro Ocorreu:'31/02/2019' não é uma data válida")},
    };
    for (const Caso &caso : casos) {
        const auto mensagem = TraduzExcecao(caso.classe, textoDoErro(caso.acao));
        ASSERT_TRUE(mensagem.has_value()) << caso.nome;
        EXPECT_EQ(mensagem->texto, caso.mostrado) << caso.nome;
    }
}

} // namespace
