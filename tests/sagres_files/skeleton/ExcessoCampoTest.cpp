// A value longer than its field: a number, amount or code rejects its row
// (the error log names the value and the field, the record keeps its layout
// with the field blank and the file is deleted); a text is cut.
#include "tests/sagres_files/support/InstalacaoGeracao.h"
#include "tests/sagres_files/writers/Conservacao.h"

#include "core/helpers/Utilitarios.h"
#include "sagres_files/skeleton/ExcessoCampo.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/CamposDigitos.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

// One row of the table. The writer's query supplies column V from valor.
struct Caso {
    const char *nome;
    std::function<CampoRegistro()> campo; ///< the field under test, reading column V
    QString valor;                       ///< the SQL of column V
    QString escrito;                     ///< what the record carries in the field
    QString erro;                        ///< the error log's ERRO; empty: no rejection
    QString solucao = {};                ///< the error log's SOLUCAO, when rejected
};

// The solution expected when the field brings none of its own.
const QString geral = u"CORRIJA O VALOR NO MODULO CONTAS, NO CADASTRO OU LANÇAMENTO DE ORIGEM DO REGISTRO DE TESTE"_s;

// A field whose value is fixed text, whatever the row. It reads no column, so error messages name
// it by its position ("Nº 1").
CampoRegistro calculado(int largura, const QString &texto)
{
    return {largura, [texto](const LinhaConsulta &, TDM_GeraArquivoTXT &) { return texto; }};
}

// In the amount cases, 1234567890123,45 is exactly 16 characters, and a sign or one more digit
// makes 17. The unsigned amount drops the sign and is still 17. The commitment, budget unit and
// account read NEMPG, UNIDADE and CONTA from the fixed query columns. Zero-padded codes drop
// separators and leading zeros before padding. Codes written as they are, and computed codes, drop
// trailing blanks. Texts are upper-cased and cut, and cortado makes a computed text cut instead of
// rejected.
const std::vector<Caso> casos = {
    {"number that fits", [] { return CampoRegistro(7, FormatoCampo::Numero, u"V"_s); }, u"'1234567'"_s,
     u"1234567"_s, {}},
    {"number one digit longer", [] { return CampoRegistro(7, FormatoCampo::Numero, u"V"_s); }, u"'12345678'"_s,
     u"       "_s, u"VALOR 12345678 EXCEDE O TAMANHO DO CAMPO V (7 CARACTERES)"_s, geral},
    {"amount of 16 characters", [] { return CampoRegistro(16, FormatoCampo::Valor, u"V"_s); },
     u"CAST(1234567890123.45 AS NUMERIC(18,2))"_s, u"1234567890123,45"_s, {}},
    {"amount of 17 characters", [] { return CampoRegistro(16, FormatoCampo::Valor, u"V"_s); },
     u"CAST(12345678901234.56 AS NUMERIC(18,2))"_s, QString(16, u' '),
     u"VALOR 12345678901234,56 EXCEDE O TAMANHO DO CAMPO V (16 CARACTERES)"_s, geral},
    {"negative amount whose sign makes 17", [] { return CampoRegistro(16, FormatoCampo::Valor, u"V"_s); },
     u"CAST(-1234567890123.45 AS NUMERIC(18,2))"_s, QString(16, u' '),
     u"VALOR -1234567890123,45 EXCEDE O TAMANHO DO CAMPO V (16 CARACTERES)"_s, geral},
    {"unsigned amount of 17 characters", [] { return campos::ValorSemSinal(u"V"_s); },
     u"CAST(-12345678901234.56 AS NUMERIC(18,2))"_s, QString(16, u' '),
     u"VALOR 12345678901234,56 EXCEDE O TAMANHO DO CAMPO VALOR (16 CARACTERES)"_s, geral},
    {"commitment number of eight digits", [] { return campos::Empenho(); }, u"1"_s, QString(7, u' '),
     u"VALOR 12345678 EXCEDE O TAMANHO DO CAMPO NÚMERO DO EMPENHO (7 CARACTERES)"_s, campos::SolucaoEmpenho()},
    {"budget unit is the code's first five characters", [] { return campos::UnidadeOrcamentaria(); }, u"1"_s,
     u"02020"_s, {}},
    {"managing unit of seven digits", [] { return CampoRegistro(6, FormatoCampo::UnidadeGestora, u"V"_s); },
     u"2"_s, QString(6, u' '),
     u"VALOR 1234567 EXCEDE O TAMANHO DO CAMPO CÓDIGO SAGRES DA UNIDADE GESTORA (6 CARACTERES)"_s,
     u"INFORME O CÓDIGO SAGRES DA ENTIDADE NESSE MÓDULO, NO MENU RELACIONAMENTO SAGRES, RELACIONAMENTO DAS "
     u"ENTIDADES CONTÁBEIS (KOVA - SAGRES)"_s},
    {"cheque of seven digits, named and with its own solution",
     [] { return CampoCheque(CampoDigitos(6, u"V"_s), u"CORRIJA O CHEQUE"_s); }, u"'1234567'"_s, QString(6, u' '),
     u"VALOR 1234567 EXCEDE O TAMANHO DO CAMPO NÚMERO DO CHEQUE (6 CARACTERES)"_s, u"CORRIJA O CHEQUE"_s},
    {"bank account of fourteen digits", [] { return CampoDigitos(13, u"CONTA"_s); }, u"'1234567890123-4'"_s,
     QString(13, u' '), u"VALOR 12345678901234 EXCEDE O TAMANHO DO CAMPO NÚMERO DA CONTA BANCÁRIA (13 CARACTERES)"_s,
     SolucaoContaBancaria()},
    {"zero-padded code padded on the left", [] { return CampoRegistro(9, FormatoCampo::Zeros, u"V"_s); },
     u"'1.1.1.1'"_s, u"000001111"_s, {}},
    {"zero-padded code with zeros beyond its width", [] { return CampoRegistro(9, FormatoCampo::Zeros, u"V"_s); },
     u"'0123456789'"_s, u"123456789"_s, {}},
    {"zero-padded code one digit longer", [] { return CampoRegistro(9, FormatoCampo::Zeros, u"V"_s); },
     u"'1234567890'"_s, QString(9, u' '), u"VALOR 1234567890 EXCEDE O TAMANHO DO CAMPO V (9 CARACTERES)"_s, geral},
    {"computed code, named by its position", [] { return calculado(2, u"123"_s); }, u"1"_s, u"  "_s,
     u"VALOR 123 EXCEDE O TAMANHO DO CAMPO Nº 1 (2 CARACTERES)"_s, geral},
    {"computed code with blanks after it", [] { return calculado(2, u"12   "_s); }, u"1"_s, u"12"_s, {}},
    {"text is cut", [] { return CampoRegistro(10, FormatoCampo::Texto, u"V"_s); }, u"'texto longo demais'"_s,
     u"TEXTO LONG"_s, {}},
    {"code as it is one character longer", [] { return CampoRegistro(4, FormatoCampo::ComoEsta, u"V"_s); },
     u"'10010'"_s, u"    "_s, u"VALOR 10010 EXCEDE O TAMANHO DO CAMPO V (4 CARACTERES)"_s, geral},
    {"code as it is with blanks after it", [] { return CampoRegistro(4, FormatoCampo::ComoEsta, u"V"_s); },
     u"'1001  '"_s, u"1001"_s, {}},
    {"computed text is cut", [] { return calculado(3, u"ABCDE"_s).cortado(); }, u"1"_s, u"ABC"_s, {}},
};

class ExcessoCampo : public ::testing::TestWithParam<Caso> {};

TEST_P(ExcessoCampo, aNumberLongerThanItsFieldRejectsTheRowAndATextIsCut)
{
    const Caso &c = GetParam();
    InstalacaoGeracao inst;
    // A seven-digit code for entity 2, which the managing-unit case reads through V = 2.
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = '1234567' WHERE EMPRESA = 2"_s);
    inst.escolheMes(3);
    inst.preenche({2});
    inst.modulo->Escritores[2] = [&c](TDM_GeraArquivoTXT &m) {
        DescricaoEscritor d;
        d.caixa = 2;
        d.seq = 9;
        d.tipo = u"TESTE"_s;
        d.consulta = [&c](TDM_GeraArquivoTXT &) {
            // Besides V from the case, the query has fixed CONTA, NEMPG and UNIDADE columns for
            // the fields that read those names.
            return ConsultaSQL(u"SELECT "_s + c.valor
                               + u" AS V, '1234567890123-4' AS CONTA, '12345678' AS NEMPG, '0202001' AS UNIDADE "
                                 u"FROM RDB$DATABASE"_s);
        };
        // Every record is the field under test followed by a six-character terminator, hence the
        // expected escrito + "000000".
        d.campos = {c.campo(), {6, FormatoCampo::Terminador}};
        ExecutaEscritor(m, d);
    };
    // Keeps the lines written under each file name, so the record of a deleted file can still be
    // checked.
    testsupport::ArquivosGerados guarda(*inst.modulo);
    inst.modulo->_Gerar();

    const QString nome = inst.modulo->Valores.prefixoNome + u"Acao.txt"_s;
    // A rejected row still writes its record, with the field blank to its width.
    EXPECT_EQ(guarda.arquivos().value(nome), QStringList{c.escrito + u"000000"_s});
    const QStringList erros = testsupport::ErrosRegistrados(*inst.modulo);
    EXPECT_EQ(QFileInfo::exists(inst.saida() + nome), c.erro.isEmpty());
    if (c.erro.isEmpty()) {
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        return;
    }
    // No key given: the value names the row.
    const QString valor = c.erro.section(u' ', 1, 1);
    // Each registered error reads as kind|key|message.
    EXPECT_EQ(erros, QStringList{u"TESTE|"_s + valor + u'|' + c.erro});
    data::DataSet &log = inst.modulo->cdsXML_Erros;
    log.first();
    EXPECT_EQ(log.fieldByName(u"SEQ"_s).asInteger(), 9);
    EXPECT_EQ(log.fieldByName(u"SOLUCAO"_s).asString(), c.solucao);
    EXPECT_EQ(inst.tela->lststatus.estado(0), 0);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ExcessoCampo, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &info) {
                             // Test names must be identifiers, so every character that is not
                             // alphanumeric becomes '_' ("number that fits" → "number_that_fits").
                             std::string nome;
                             for (const char *c = info.param.nome; *c; ++c)
                                 nome += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return nome;
                         });

TEST(ExcessoCampoChave, theWritersKeyNamesTheRejectedRow)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({2});
    inst.modulo->Escritores[2] = [](TDM_GeraArquivoTXT &m) {
        DescricaoEscritor d;
        d.caixa = 2;
        d.seq = 15;
        d.tipo = u"EMPENHOS"_s;
        // The key replaces the value in the error line, and chamado gives the field the name the
        // message uses.
        d.chave = [](const LinhaConsulta &l, TDM_GeraArquivoTXT &) { return u"EMPENHO: "_s + l.texto(u"NEMPG"_s); };
        d.solucaoExcesso = u"INFORME O EMPENHO"_s;
        d.consulta = [](TDM_GeraArquivoTXT &) { return ConsultaSQL(u"SELECT '12345678' AS NEMPG FROM RDB$DATABASE"_s); };
        d.campos = {CampoRegistro(7, FormatoCampo::Numero, u"NEMPG"_s).chamado(u"NÚMERO DO EMPENHO"_s)};
        ExecutaEscritor(m, d);
    };
    inst.modulo->_Gerar();
    EXPECT_EQ(testsupport::ErrosRegistrados(*inst.modulo),
              QStringList{u"EMPENHOS|EMPENHO: 12345678|VALOR 12345678 EXCEDE O TAMANHO DO CAMPO NÚMERO DO EMPENHO (7 CARACTERES)"_s});
}

/// The SQL padding of a code grouped in a query writes what the field format
/// writes: the same zeros, the same digits kept beyond the width, the
/// separators and blanks of a typed number dropped before the padding.
TEST(ExcessoCampoZeros, theQuerysPaddingIsTheFieldFormats)
{
    InstalacaoGeracao inst;
    // Pairs of value and width. They include zeros beyond the width, dots, dashes, blanks and an
    // empty value.
    const std::pair<const char *, int> casos[] = {
        {"7", 4},       {"1", 3},         {"0012345", 5},    {"0010010", 4}, {"1234567890", 9}, {"0000", 2},
        {"12345678", 7}, {"2001", 4},      {"12.345", 7},     {"1234-5", 7},  {"1.234.567", 7},  {"123 ", 7},
        {" 1 2 ", 4},    {"12.345.678", 7}, {"0.012.345-6", 7}, {"", 4}};
    for (const auto &[valor, largura] : casos) {
        const QString texto = QString::fromLatin1(valor);
        // The value is bound as a parameter, cast to VARCHAR(20) under the name V, and padded by
        // the SQL expression from ZerosSql.
        const fb::Value sql = inst.consulta(u"SELECT "_s + excesso::ZerosSql(u"V"_s, largura)
                                                + u" FROM (SELECT CAST(? AS VARCHAR(20)) AS V FROM RDB$DATABASE)"_s,
                                            {fb::Value(texto)});
        // The SQL result has to match what NumeroComZerosSemCorte writes for the same value and
        // width.
        EXPECT_EQ(sql.toString(), NumeroComZerosSemCorte(texto, largura)) << valor << " to " << largura;
    }
}

} // namespace
