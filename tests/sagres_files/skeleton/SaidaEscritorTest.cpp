// A writer that ends on an error: it leaves at once, even while the engine
// works on its next rows, with its own reason; a database error names the
// file it leaves unwritten and its box, on the screen as in the runner.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/errors/TfrmAppException.h"
#include "core/errors/TraducaoErros.h"
#include "sagres_files/run/ErroArquivo.h"
#include "sagres_files/run/ErroBancoArquivo.h"

#include <QDir>
#include <QElapsedTimer>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

const QString arquivoAcao = u"201045032019Acao.txt"_s;

/// A March run of a writer on box 2 ("03. Ações") whose query is `sql`
/// (columns T and N) and whose third field is `terceiro`; what it threw.
std::exception_ptr geraAcao(InstalacaoGeracao &inst, const QString &sql, CampoRegistro terceiro)
{
    DescricaoEscritor d = testsupport::EscritorTeste(2);
    d.consulta = [sql](TDM_GeraArquivoTXT &) { return ConsultaSQL(sql); };
    d.verificacoes.clear();
    d.campos = {{10, FormatoCampo::Texto, u"T"_s}, {12, FormatoCampo::Numero, u"N"_s}, terceiro,
                {6, FormatoCampo::Terminador}};
    inst.escolheMes(3);
    inst.preenche({2});
    inst.modulo->Escritores[2] = [d](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };
    try {
        inst.modulo->_Gerar();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

/// The text the application-wide handler shows for `erro`.
QString naTela(std::exception_ptr erro)
{
    return TraduzClassificado(ClassificaExcecao(erro)).value_or(MensagemErro{}).texto;
}

/// The run ended as failed, its file listed as failed and gone.
void esperaFalhou(InstalacaoGeracao &inst)
{
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Falhou);
    ASSERT_EQ(inst.tela->lststatus.linhas(), 1);
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Linhas), u"falhou"_s);
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// 300 quick rows, then minutes of engine time before the next; the writer
// fails on its first row (a full disk): the reader, waiting in the engine
// meanwhile, is not waited for.
TEST(SaidaEscritor, aWriterFailingWhileTheEngineSeeksItsNextRowsLeavesAtOnceWithItsOwnReason)
{
    InstalacaoGeracao inst;
    const QString motivo = u"Não há espaço disponível no dispositivo"_s;
    QElapsedTimer relogio;
    const CampoRegistro falhaNaPrimeira{
        4, FormatoCampo::Calculado, {}, [&](const LinhaConsulta &, TDM_GeraArquivoTXT &m) -> QString {
            relogio.start();
            throw ErroArquivo(u"gravar"_s, m.Valores.caminhoAtual, motivo);
        }};
    const std::exception_ptr erro = geraAcao(inst, uR"(
        EXECUTE BLOCK RETURNS (T VARCHAR(10), N BIGINT) AS
        BEGIN
          T = 'LINHA'; N = 0;
          WHILE (N < 300) DO BEGIN N = N + 1; SUSPEND; END
          WHILE (N < 2000000000) DO N = N + 1;
          SUSPEND;
        END)"_s, falhaNaPrimeira);

    EXPECT_LT(relogio.elapsed(), 3000) << "the writer waited for the engine's next rows";
    ASSERT_TRUE(erro);
    EXPECT_TRUE(naTela(erro).endsWith(inst.saida() + arquivoAcao + u"\": "_s + motivo)) << naTela(erro).toStdString();
    esperaFalhou(inst);
}

// Row 700 divides by zero, as a connection lost mid-file would fail a fetch.
TEST(SaidaEscritor, aDatabaseErrorMidFileNamesTheFileAndItsBox)
{
    InstalacaoGeracao inst;
    const std::exception_ptr erro = geraAcao(inst, uR"(
        EXECUTE BLOCK RETURNS (T VARCHAR(10), N INTEGER) AS
        BEGIN
          T = 'LINHA'; N = 0;
          WHILE (N < 1000) DO BEGIN N = N + 1; N = N + 0 * (1 / (700 - N)); SUSPEND; END
        END)"_s, {4, FormatoCampo::Fixo, u"0000"_s});

    ASSERT_TRUE(erro);
    try {
        std::rethrow_exception(erro);
    } catch (const ErroBancoArquivo &e) {
        EXPECT_TRUE(e.causa().hasCode(isc_arith_except)) << e.what();
    } catch (...) {
        ADD_FAILURE() << "not told as a database error of the file";
    }
    const QString texto = naTela(erro);
    EXPECT_TRUE(texto.contains(u"\""_s + inst.saida() + arquivoAcao + u"\" (03. Ações):\r"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"divide by zero"_s, Qt::CaseInsensitive)) << texto.toStdString();
    esperaFalhou(inst);
}

// The engine's texts for an unknown table or column take translations of
// their own: the file and its box are named before them all the same.
TEST(SaidaEscritor, aDatabaseErrorTranslatedFromTheEnginesTextStillNamesTheFileAndItsBox)
{
    struct Caso {
        QString sql;
        QString traducao;
    };
    const Caso casos[] = {
        {u"SELECT T, N FROM NENHUMA"_s, u"A Tabela \"NENHUMA\" não foi encontrada no banco de dados !! \r"_s},
        {u"SELECT NADA AS T, 1 AS N FROM RDB$DATABASE"_s, u"O Campo \"NADA\" não foi encontrado na tabela !! \r"_s},
    };
    for (const Caso &caso : casos) {
        InstalacaoGeracao inst;
        const std::exception_ptr erro = geraAcao(inst, caso.sql, {4, FormatoCampo::Fixo, u"0000"_s});
        ASSERT_TRUE(erro);
        const QString texto = naTela(erro);
        EXPECT_TRUE(texto.startsWith(u"Erro do banco de dados ao gerar o arquivo \""_s + inst.saida() + arquivoAcao
                                     + u"\" (03. Ações):\r"_s + caso.traducao))
            << texto.toStdString();
        esperaFalhou(inst);
    }
}

} // namespace
