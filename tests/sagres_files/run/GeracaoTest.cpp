// The generation run (`_Gerar`) driven headless against the demo databases.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/ExecucaoEscritores.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/config/ParametrosTCEPB.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"

#include "platform/text/Conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

// A January run writes primeiroDeJaneiro into the three registers. outroDia only has to differ
// from it, so a reset can be seen.
const QDate primeiroDeJaneiro(2019, 1, 1);
const QDate outroDia(2019, 1, 5);

/// Gives the three registers an insertion date other than 1 January, so that
/// a run that sets them is seen.
void mudaDatasInsercao(InstalacaoGeracao &inst)
{
    // The table name is joined into the statement, while the date goes as a bound parameter.
    for (const QString &tabela : {u"DESDIS"_s, u"DESCON"_s, u"CONPLA_KOVA"_s})
        inst.executa(u"UPDATE "_s + tabela + u" SET DT_INSERIR = ?"_s, {outroDia});
}

/// Whether every row of the three registers has 1 January as insertion date.
bool datasDeJaneiro(InstalacaoGeracao &inst)
{
    // IS DISTINCT FROM also counts rows whose date is NULL, so a row with no date at all makes
    // this return false.
    for (const QString &tabela : {u"DESDIS"_s, u"DESCON"_s, u"CONPLA_KOVA"_s})
        if (inst.consulta(u"SELECT COUNT(*) FROM "_s + tabela + u" WHERE DT_INSERIR IS DISTINCT FROM ?"_s,
                          {primeiroDeJaneiro})
                .toInt64()
            != 0)
            return false;
    return true;
}

// One refusal: how to break the prepared setup, the warning expected, and the widget name that
// should get focus (empty when none). The three flags say whether the steps before the failing
// check ran: the error log written, the dates reset to January, and the folder saved to the TCEPB
// settings.
struct CasoRecusa {
    const char *nome;
    std::function<void(InstalacaoGeracao &)> prepara;
    QString mensagem;
    QString foco;
    bool logCriado;
    bool datasJaneiro;
    bool parametrosGravados;
};

class Recusas : public ::testing::TestWithParam<CasoRecusa> {};

TEST_P(Recusas, eachCheckRefusesWithItsMessageAndFocusAndLeavesLaterStepsUndone)
{
    InstalacaoGeracao inst;
    const CasoRecusa &caso = GetParam();
    // The dates are moved off January and January is chosen, so a run that gets past the date step
    // turns them back, which datasJaneiro reports.
    mudaDatasInsercao(inst);
    inst.escolheMes(1);
    inst.preenche({0});
    testsupport::RegistraEscritorTeste(*inst.modulo, {0});
    // A leftover status line shows whether this run cleared the list.
    const int previa = inst.tela->lststatus.adicionaLinha();
    inst.tela->lststatus.defineTextoLinha(previa, 0, u"de uma execução anterior"_s);
    // Each case breaks exactly one thing in an otherwise complete setup, so only its own check can
    // refuse.
    caso.prepara(inst);

    // The run is started through the button, as a user would, rather than by calling _Gerar.
    inst.tela->btngeraarq.clica();

    // Exactly one message: the refusal, with no closing success or error message after it.
    ASSERT_EQ(inst.interacao.messages.size(), 1u);
    EXPECT_EQ(inst.interacao.lastText(), caso.mensagem);
    EXPECT_EQ(inst.interacao.messages[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(inst.tela->foco, caso.foco);
    EXPECT_EQ(QFileInfo::exists(inst.pastaBin() + u"LOG_ERROS.XML"_s), caso.logCriado);
    EXPECT_EQ(datasDeJaneiro(inst), caso.datasJaneiro);
    // The saved folder is empty unless the run got as far as storing its parameters.
    EXPECT_EQ(ParametrosTCEPB::le(u"PCEPB"_s, u"CAMINHO"_s).isEmpty(), !caso.parametrosGravados);
    // Nothing was written, and the closing steps gave the screen back.
    EXPECT_FALSE(QFileInfo::exists(inst.saida() + u"201045012019UnidadeOrcamentaria.txt"_s));
    EXPECT_TRUE(inst.tela->btngeraarq.visivel());
    EXPECT_TRUE(inst.tela->btnvisualizar.visivel());
    EXPECT_EQ(inst.tela->lblstatus.texto(), QString());
    // The status list is cleared only once the folder is known to exist.
    EXPECT_EQ(inst.tela->lststatus.linhas(), caso.mensagem.startsWith(u"Caminho da pasta"_s) ? 1 : 0);
}

// The cases follow the order in which the checks run, and each case passes every check before its
// own. That is why the flags switch from false to true down the list. A missing folder is refused
// before the log exists. The missing tribunal table already finds the log written. Only the last
// three cases come after the dates and parameters are written.
INSTANTIATE_TEST_SUITE_P(
    NaOrdem, Recusas,
    ::testing::Values(
        CasoRecusa{"PastaInexistente", [](auto &i) { i.tela->edcaminho.defineTexto(i.saida() + u"falta"_s); },
                   u"Caminho da pasta onde os arquivos serão salvos é inválido! Verifique!"_s, u"edCaminho"_s, false,
                   false, false},
        CasoRecusa{"SemMes", [](auto &i) { i.tela->cboMesSAGRES.defineIndice(-1); },
                   u"Escolha o Mês de Referência !"_s, u"cboMesSAGRES"_s, false, false, false},
        CasoRecusa{"SemTabelaDoTribunal",
                   [](auto &i) { QFile::remove(i.pastaTabdef() + u"TCEPB_SUBELEMDESP_2013.XML"_s); },
                   u"Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi encontrado!\r"
                   u"Atualize o sistema baixando o módulo: \"KOVA - Auxiliares (Tabdef)\""_s,
                   QString(), true, false, false},
        CasoRecusa{"PagamentoSemRateio",
                   [](auto &i) {
                       // A payment row with no commitment allocation, which the
                       // unallocated-payments check finds.
                       i.executa(u"INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, COMP, PRODU) VALUES "
                                 u"(99, 99, '10.01.2019', 'S', 'SEM RATEIO')"_s);
                   },
                   u"Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, no "
                   u"menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
                   u"empenhos\""_s,
                   QString(), true, false, false},
        CasoRecusa{"ExercicioInvalido", [](auto &i) { i.modulo->Valores.exercicio = u"19"_s; },
                   u"O Exercício (19) não é Válido!"_s, QString(), true, false, false},
        CasoRecusa{"SemEntidade", [](auto &i) { i.tela->edempresa.defineTexto(u"  "_s); },
                   u"Entidade Contábil,\rNão Pode Ficar Vázio!"_s, u"edEmpresa"_s, true, false, false},
        // Codes are integers in the database: any other text is refused
        // before the database or the settings are touched.
        CasoRecusa{"EntidadeNaoNumerica", [](auto &i) { i.tela->edempresa.defineTexto(u"1 OR 1=1"_s); },
                   u"Entidade Contábil,\rInforme Apenas os Números do Código!"_s, u"edEmpresa"_s, true, false, false},
        CasoRecusa{"UnidadeGestoraNaoNumerica", [](auto &i) { i.tela->edunidade.defineTexto(u"abc"_s); },
                   u"Unidade Gestora,\rInforme Apenas os Números do Código!"_s, u"edUnidade"_s, true, false, false},
        CasoRecusa{"UnidadeGestoraMaiorQueOCampo",
                   [](auto &i) { i.tela->edunidade.defineTexto(u"2010450000000"_s); },
                   u"Unidade Gestora,\rInforme Apenas os Números do Código!"_s, u"edUnidade"_s, true, false, false},
        // The unit 201045 with a zero too many would name its files with
        // seven digits while its records carry six.
        CasoRecusa{"UnidadeGestoraComZeroAMais", [](auto &i) { i.tela->edunidade.defineTexto(u"0201045"_s); },
                   u"Unidade Gestora,\rInforme o Código do Tribunal com 6 Dígitos, sem Zeros a Mais à Esquerda!"_s,
                   u"edUnidade"_s, true, false, false},
        CasoRecusa{"UnidadeOrcamentariaSemCodigo",
                   [](auto &i) { i.executa(u"UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '0201001'"_s); },
                   u"O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu \"RELACIONAMENTO "
                   u"SAGRES\" > \"Relacionamento das Unidades Orçamentárias (KOVA - SAGRES)\""_s,
                   QString(), true, false, false},
        CasoRecusa{"SemUnidadeGestora", [](auto &i) { i.tela->edunidade.defineTexto(QString()); },
                   u"Unidade Gestora,\rNão Pode Ficar Vázio!"_s, u"edUnidade"_s, true, true, true},
        CasoRecusa{"CanceladoAntesDosArquivos",
                   [](auto &i) { i.tela->janela.aoProcessarMensagens = [&i] { i.tela->bitparar.clica(); }; },
                   u"Operação Cancelada!!"_s, QString(), true, true, true},
        CasoRecusa{"NenhumaCaixa", [](auto &i) { i.tela->marca({}); },
                   u"Selecione pelo menos um Arquivo para Gerar!"_s, QString(), true, true, true}),
    [](const auto &info) { return std::string(info.param.nome); });

// With no kinds filled in, the click moves to the Selecionar tab instead of warning. The
// NenhumaCaixa case differs: there kind 0 is filled and then unticked with marca.
TEST(Geracao, withNoBoxTheSelectionPageOpens)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({});
    inst.tela->btngeraarq.clica();
    EXPECT_EQ(inst.tela->aba, u"Selecionar"_s);
}

// Month index 0 is January. The run resets the three registers to 1 January and names the file
// with unit 201045, month 01 and year 2019. It also saves the folder and the unit to the TCEPB
// settings.
TEST(Geracao, aJanuaryRunSetsTheInsertionDatesAndWritesTheJanuaryNames)
{
    InstalacaoGeracao inst;
    mudaDatasInsercao(inst);
    inst.escolheMes(0);
    inst.preenche({0});
    testsupport::RegistraEscritorTeste(*inst.modulo, {0});
    // _Gerar is called directly, skipping the button path that the refusal cases go through.
    inst.modulo->_Gerar();
    EXPECT_TRUE(datasDeJaneiro(inst));
    EXPECT_TRUE(QFileInfo::exists(inst.saida() + u"201045012019UnidadeOrcamentaria.txt"_s));
    EXPECT_EQ(inst.interacao.lastText(), u"Arquivos Gerados Com Sucesso!"_s);
    EXPECT_EQ(ParametrosTCEPB::le(u"PCEPB"_s, u"CAMINHO"_s), inst.saida());
    EXPECT_EQ(ParametrosTCEPB::le(u"PCEPB"_s, u"UNIDADE"_s), u"201045"_s);
}

// Entity 1's unit becomes 1045. The file name and the first six characters of each record are
// zero-padded to 001045, while the setting keeps the four digits as typed.
TEST(Geracao, aShortManagingUnitCodeNamesTheFilesWithTheSixDigitsOfTheirRecords)
{
    InstalacaoGeracao inst;
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 1045 WHERE EMPRESA = 1"_s);
    inst.escolheMes(3);
    inst.preenche({0});
    inst.tela->edunidade.defineTexto(u"1045"_s);
    testsupport::RegistraEscritorTeste(*inst.modulo, {0});
    inst.modulo->_Gerar();
    // File name layout: unit padded to six digits, two-digit month, year, then the file kind; here
    // 001045, 03 and 2019.
    const QStringList linhas = testsupport::LinhasArquivo(inst.saida() + u"001045032019UnidadeOrcamentaria.txt"_s);
    ASSERT_FALSE(linhas.isEmpty()) << inst.interacao.lastText().toStdString();
    for (const QString &linha : linhas)
        EXPECT_TRUE(linha.startsWith(u"001045"_s)) << linha.toStdString();
    EXPECT_EQ(ParametrosTCEPB::le(u"PCEPB"_s, u"UNIDADE"_s), u"1045"_s) << "kept as typed";
}

// Only a January run resets the dates; after a March run the outroDia values remain.
TEST(Geracao, aMarchRunLeavesTheInsertionDatesAlone)
{
    InstalacaoGeracao inst;
    mudaDatasInsercao(inst);
    inst.escolheMes(3);
    inst.preenche({0});
    testsupport::RegistraEscritorTeste(*inst.modulo, {0});
    inst.modulo->_Gerar();
    EXPECT_FALSE(datasDeJaneiro(inst));
    EXPECT_TRUE(QFileInfo::exists(inst.saida() + u"201045032019UnidadeOrcamentaria.txt"_s));
}

// Fixture for the sent marks. Every commitment and sub-commitment starts marked 'S', and
// commitments 7 and 10 get the last day of February. A run can then be seen turning rows back to
// 'N'.
class Marcas : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst.executa(u"UPDATE DESPES SET ENVIOU_TCE = 'S'"_s);
        inst.executa(u"UPDATE DESSUB SET ENVIOU_TCE = 'S'"_s);
        inst.executa(u"UPDATE DESPES SET DATAE = '28.02.2019' WHERE PKEMP IN (7, 10)"_s);
        // The writers for kinds 11 and 13 are registered empty, so the marks depend only on which
        // boxes are ticked.
        inst.preenche({11, 13});
        // The marks follow the boxes, whatever their writers write.
        testsupport::RegistraEscritorVazio(*inst.modulo, 11);
        testsupport::RegistraEscritorVazio(*inst.modulo, 13);
    }
    // LIST(DISTINCT ...) joins the distinct values of the matching rows. A lone 'S' or 'N' means
    // all rows agree, and a mix would list both.
    QString enviou(const QString &tabela, const QString &condicao)
    {
        return inst.consulta(u"SELECT LIST(DISTINCT ENVIOU_TCE) FROM "_s + tabela + u" WHERE "_s + condicao).toString();
    }

    InstalacaoGeracao inst;
};

// A February monthly run with both boxes ticked. Commitment 7 and the last day's sub-commitments,
// except PKEMP 9's, go back to 'N'. Entity 1 is locked on 28 February and entity 2 stays unlocked.
TEST_F(Marcas, aMonthlyRunMarksTheLastDaysEntriesAndLocksTheEntity)
{
    inst.escolheMes(2);
    inst.tela->marca({11, 13});
    inst.modulo->_Gerar();
    EXPECT_EQ(enviou(u"DESPES"_s, u"PKEMP = 7"_s), u"N"_s);
    EXPECT_EQ(enviou(u"DESPES"_s, u"PKEMP <> 7"_s), u"S"_s) << "commitment 10 is the health fund's, not in the run";
    EXPECT_EQ(enviou(u"DESSUB"_s, u"DATAE = '28.02.2019' AND PKEMP <> 9"_s), u"N"_s);
    EXPECT_EQ(enviou(u"DESSUB"_s, u"DATAE <> '28.02.2019' OR PKEMP = 9"_s), u"S"_s);
    EXPECT_EQ(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).toDate(), QDate(2019, 2, 28));
    EXPECT_TRUE(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2"_s).isNull());
}

// A daily run for the last day of February, set up through _ChDiario with the screen's date,
// changes no mark and sets no lock.
TEST_F(Marcas, aDailyRunMarksNothing)
{
    inst.tela->data.defineTexto(u"28/02/2019"_s);
    inst.tela->checkdiario.defineMarcado(true);
    inst.modulo->_ChDiario(inst.tela->data.texto());
    inst.tela->marca({11, 13});
    inst.modulo->_Gerar();
    EXPECT_EQ(enviou(u"DESPES"_s, u"1 = 1"_s), u"S"_s);
    EXPECT_EQ(enviou(u"DESSUB"_s, u"1 = 1"_s), u"S"_s);
    EXPECT_TRUE(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).isNull());
}

// With only box 13 ticked, DESPES keeps its marks while the last day's DESSUB rows still go to
// 'N', so each box governs its own table.
TEST_F(Marcas, anUntickedBoxLeavesItsMarks)
{
    inst.escolheMes(2);
    inst.tela->marca({13});
    inst.modulo->_Gerar();
    EXPECT_EQ(enviou(u"DESPES"_s, u"1 = 1"_s), u"S"_s);
    EXPECT_EQ(enviou(u"DESSUB"_s, u"DATAE = '28.02.2019' AND PKEMP <> 9"_s), u"N"_s);
}

// Kind 13 is ticked but has no writer. It is listed third with state 4 and "não gerado", and an
// error row is added to cdsXML_Erros. The run closes with the error message. Because the period
// was not sent whole, nothing is marked and nothing is locked.
TEST_F(Marcas, aTickedKindWithoutAWriterIsListedAsNotGeneratedAndThePeriodIsNeitherMarkedNorLocked)
{
    inst.escolheMes(2);
    inst.tela->marca({0, 11, 13});
    // A null entry in Escritores stands for a kind with no writer.
    inst.modulo->Escritores[13] = nullptr;
    testsupport::RegistraEscritorTeste(*inst.modulo, {0});
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.interacao.lastText(), u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
    ASSERT_EQ(inst.tela->lststatus.linhas(), 3);
    EXPECT_EQ(inst.tela->lststatus.estado(2), 4);
    EXPECT_EQ(inst.tela->lststatus.textoLinha(2, ListaTela::Linhas), u"não gerado"_s);
    ASSERT_GE(inst.modulo->cdsXML_Erros.recordCount(), 1);
    inst.modulo->cdsXML_Erros.last();
    EXPECT_TRUE(inst.modulo->cdsXML_Erros.fieldByName(u"ERRO"_s).asString().startsWith(u"Arquivo não gerado"_s));
    EXPECT_EQ(enviou(u"DESPES"_s, u"1 = 1"_s), u"S"_s);
    EXPECT_EQ(enviou(u"DESSUB"_s, u"1 = 1"_s), u"S"_s);
    EXPECT_TRUE(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).isNull());
}

// Kind 0's file is written first. The cancel then stops the run before kind 1's file, while the
// status list already shows kind 1 as cancelled.
TEST(Geracao, aCancelAfterTheFirstFileStopsTheRunAndLeavesTheMonthUnmarked)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.executa(u"UPDATE DESPES SET ENVIOU_TCE = 'S'"_s);
    inst.executa(u"UPDATE DESPES SET DATAE = '31.03.2019' WHERE PKEMP = 7"_s);
    inst.preenche({0, 1, 11});
    testsupport::RegistraEscritorTeste(*inst.modulo, {0, 1});
    testsupport::RegistraEscritorVazio(*inst.modulo, 11);
    // The user presses "Cancelar" as the first file is listed written.
    inst.tela->janela.aoProcessarMensagens = [&inst] {
        if (inst.tela->lststatus.linhas() == 1 && inst.tela->lststatus.estado(0) == 1)
            inst.tela->bitparar.clica();
    };
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.interacao.lastText(), u"Operação Cancelada pelo Usuário!"_s);
    EXPECT_TRUE(QFileInfo::exists(inst.saida() + u"201045032019UnidadeOrcamentaria.txt"_s));
    EXPECT_FALSE(QFileInfo::exists(inst.saida() + u"201045032019Programas.txt"_s));
    // The next file is listed as cancelled, without a file.
    ASSERT_EQ(inst.tela->lststatus.linhas(), 2);
    EXPECT_EQ(inst.tela->lststatus.estado(0), 1);
    EXPECT_EQ(inst.tela->lststatus.estado(1), 4);
    EXPECT_EQ(inst.tela->lststatus.textoLinha(1, ListaTela::Linhas), u"cancelado"_s);
    // The month was not sent whole: neither marked as sent nor locked.
    EXPECT_TRUE(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).isNull());
    EXPECT_EQ(inst.consulta(u"SELECT LIST(DISTINCT ENVIOU_TCE) FROM DESPES"_s).toString(), u"S"_s);
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Cancelada);
    // Even a cancelled run brings the overall progress bar to its total.
    EXPECT_EQ(inst.tela->gtodos.feitos(), inst.tela->gtodos.total());
}

// "Cancelar" pressed while the rows of a long file are being written (a
// month's journal takes seconds): the click is heard in the middle of the
// file, which is not waited for but dropped, and the run ends within two
// seconds of it, as it does for a signal.
TEST(Geracao, aCancelInTheMiddleOfALongFileEndsTheRunWithinTwoSeconds)
{
    // Kind 0's writer is replaced by one that writes many rows, with no checks and two fields per
    // row.
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({0});
    DescricaoEscritor longo = testsupport::EscritorTeste(0);
    longo.consulta = [](TDM_GeraArquivoTXT &) {
        // R counts 0 to 999, and crossing it with itself gives 1000 × 1000 rows numbered 0 to
        // 999999, enough to keep the writer busy for seconds.
        return ConsultaSQL(u"WITH RECURSIVE R AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM R "
                           u"WHERE I < 999) SELECT A.I * 1000 + B.I AS I FROM R A CROSS JOIN R B"_s);
    };
    longo.verificacoes.clear();
    // Each row is a ten-wide number followed by a six-wide terminator.
    longo.campos = {{10, FormatoCampo::Numero, u"I"_s}, {6, FormatoCampo::Terminador}};
    // The long description is captured by value, so the lambda keeps its own copy after this
    // scope.
    inst.modulo->Escritores[0] = [longo](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, longo); };
    // The click, once the file's rows are being written.
    std::optional<std::chrono::steady_clock::time_point> clique;
    inst.tela->janela.aoProcessarMensagens = [&] {
        // gparte is the current file's progress. Its first count above zero shows that rows are
        // being written, and the set clique stops any further click.
        if (!clique && inst.tela->gparte.feitos() > 0) {
            clique = std::chrono::steady_clock::now();
            inst.tela->bitparar.clica();
        }
    };
    inst.modulo->_Gerar();

    ASSERT_TRUE(clique.has_value()) << "the screen was never heard during the file";
    const auto decorrido =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *clique).count();
    // The elapsed milliseconds go into the test's recorded properties.
    RecordProperty("ms_ate_cancelar", int(decorrido));
    EXPECT_LT(decorrido, 2000);
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Cancelada);
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Linhas), u"cancelado"_s)
        << "the file was written to its end";
    // Hidden files are listed too, so a leftover partial or temporary file would fail this.
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(inst.interacao.lastText(), u"Operação Cancelada pelo Usuário!"_s);
}

// One closing outcome: how kind 2's writer is prepared and the final message expected.
struct CasoFechamento {
    const char *nome;
    std::function<void(InstalacaoGeracao &)> prepara;
    QString mensagem;
};

class Fechamentos : public ::testing::TestWithParam<CasoFechamento> {};

// Whatever the outcome, the button for viewing errors is visible at the end.
TEST_P(Fechamentos, eachOutcomeHasItsClosingMessage)
{
    InstalacaoGeracao inst;
    const CasoFechamento &caso = GetParam();
    inst.escolheMes(3);
    inst.preenche({2});
    caso.prepara(inst);
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.interacao.lastText(), caso.mensagem);
    EXPECT_TRUE(inst.tela->btnvisualizar.visivel());
}

// Sucesso registers kind 2's test writer. ComErro first gives entity 2 the unit 201045 as well,
// and the run then closes with errors. An empty writer and no writer at all both end with nothing
// to export.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Fechamentos,
    ::testing::Values(
        CasoFechamento{"Sucesso", [](auto &i) { testsupport::RegistraEscritorTeste(*i.modulo, {2}); },
                       u"Arquivos Gerados Com Sucesso!"_s},
        CasoFechamento{"ComErro",
                       [](auto &i) {
                           i.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201045 WHERE EMPRESA = 2"_s);
                           testsupport::RegistraEscritorTeste(*i.modulo, {2});
                       },
                       u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s},
        CasoFechamento{"SemLinhas", [](auto &i) { testsupport::RegistraEscritorVazio(*i.modulo, 2); },
                       u"Nenhum Arquivo para Ser Exportado!"_s},
        CasoFechamento{"SemEscritor", [](auto &) {}, u"Nenhum Arquivo para Ser Exportado!"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// The nothing-to-export message depends on this run alone: a success on the same module just
// before does not carry over.
TEST(Geracao, aSecondRunWithoutRowsSaysSoEvenAfterOneWithRows)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({2});
    testsupport::RegistraEscritorTeste(*inst.modulo, {2});
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.interacao.lastText(), u"Arquivos Gerados Com Sucesso!"_s);
    testsupport::RegistraEscritorVazio(*inst.modulo, 2);
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.interacao.lastText(), u"Nenhum Arquivo para Ser Exportado!"_s);
}

// Kind 0's writer queries a table that does not exist. The exception leaves _Gerar and no closing
// message is shown. Kind 1 is never listed and no file is left. Entity 1 stays unlocked, the
// result is Falhou, and the generate button is shown again.
TEST(Geracao, aDatabaseErrorInAWriterEndsTheRunAndRestoresTheScreen)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({0, 1});
    inst.modulo->Escritores[0] = [](TDM_GeraArquivoTXT &m) {
        DescricaoEscritor d = testsupport::EscritorTeste(0);
        d.consulta = [](TDM_GeraArquivoTXT &) { return ConsultaSQL(u"SELECT NADA FROM TABELA_QUE_NAO_EXISTE"_s); };
        ExecutaEscritor(m, d);
    };
    testsupport::RegistraEscritorTeste(*inst.modulo, {1});
    EXPECT_THROW(inst.modulo->_Gerar(), std::exception);
    ASSERT_EQ(inst.tela->lststatus.linhas(), 1);
    EXPECT_EQ(inst.tela->lststatus.estado(0), 0) << "the failed file is listed as failed";
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Linhas), u"falhou"_s);
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files), QStringList()) << "and leaves no file";
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Falhou);
    EXPECT_TRUE(inst.tela->btngeraarq.visivel());
    EXPECT_TRUE(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).isNull());
    EXPECT_TRUE(inst.interacao.messages.empty());
}

// No entity has the unit (999999): the writers' entity filter would be
// empty, so the run is refused before any file is written.
TEST(Geracao, aManagingUnitWithoutEntitiesIsRefusedBeforeAnyFileIsWritten)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({2});
    inst.tela->edunidade.defineTexto(u"999999"_s);
    testsupport::RegistraEscritorTeste(*inst.modulo, {2});
    inst.modulo->_Gerar();
    // Recusada is set before any writer runs, so the output folder stays empty.
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Recusada);
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(inst.interacao.lastText(), u"Unidade Gestora 999999 não pertence a nenhuma Entidade Contábil!\rVerifique "
                                         u"o código informado ou o Relacionamento das Entidades Contábeis (KOVA - "
                                         u"SAGRES)."_s);
}

// A blank masked date in a daily run makes _Gerar throw text::ConversionError, and the screen is
// still given back.
TEST(Geracao, aDailyRunWithoutADateEndsWithTheConversionError)
{
    InstalacaoGeracao inst;
    inst.tela->data.defineTexto(u"  /  /    "_s);
    inst.tela->checkdiario.defineMarcado(true);
    inst.modulo->_ChDiario(inst.tela->data.texto());
    inst.preenche({2});
    EXPECT_THROW(inst.modulo->_Gerar(), text::ConversionError);
    EXPECT_TRUE(inst.tela->btngeraarq.visivel());
}

// Each typed unit mixes digits with SQL text. None is a number, so each is refused before the
// entity list is filled or the unit is saved.
TEST(Geracao, aTypedManagingUnitReachesTheDatabaseOnlyAsAValue)
{
    // A fresh installation for each value, so one value's settings or files cannot affect the
    // next.
    for (const QString &unidade : {u"0 OR 1=1"_s, u"201045' OR '1'='1"_s, u"201045;--"_s}) {
        InstalacaoGeracao inst;
        inst.escolheMes(3);
        inst.preenche({2});
        inst.tela->edunidade.defineTexto(unidade);
        testsupport::RegistraEscritorTeste(*inst.modulo, {2});
        // Not a number: refused before any query, not left to the engine's
        // conversion error.
        inst.modulo->_Gerar();
        EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Recusada) << unidade.toStdString();
        // An empty listaEmpresas shows the typed unit never reached the query for its entities.
        EXPECT_TRUE(inst.modulo->Valores.listaEmpresas.empty());
        EXPECT_TRUE(ParametrosTCEPB::le(u"PCEPB"_s, u"UNIDADE"_s).isEmpty()) << "nothing saved";
        EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files), QStringList());
    }
}

} // namespace
