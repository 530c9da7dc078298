// The headless generation runner: its command line and a run over the demo.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "tools/gerasagres/ExecucaoGeracao.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using gerasagres::PedidoGeracao;

namespace {

// The required options with paths that need not exist: parsing never opens them, while `Executa`
// with them throws (see `aMissingInstallationIsAnError`).
const QStringList basicos = {u"--ini"_s, u"/k/KOVA.INI"_s, u"--unidade"_s, u"201045"_s,
                             u"--empresa"_s, u"1"_s, u"--saida"_s, u"/tmp/s"_s};

// `--arquivos "31,32"` becomes the box list {31, 32}. `--orcamento` sets the month to 0, and
// `--dia` keeps its date as the text given.
TEST(PedidoGeracao, readsAMonthTheBoxesAndTheRest)
{
    const PedidoGeracao p = PedidoGeracao::dosArgumentos(basicos + QStringList{u"--mes"_s, u"3"_s, u"--arquivos"_s,
                                                                               u"31,32"_s, u"--consolidado"_s});
    EXPECT_EQ(p.ini, u"/k/KOVA.INI"_s);
    EXPECT_EQ(p.mes, 3);
    EXPECT_EQ(p.arquivos, (std::vector<int>{31, 32}));
    EXPECT_TRUE(p.consolidado);
    EXPECT_EQ(PedidoGeracao::dosArgumentos(basicos + QStringList{u"--orcamento"_s}).mes, 0);
    EXPECT_EQ(PedidoGeracao::dosArgumentos(basicos + QStringList{u"--dia"_s, u"15/03/2019"_s}).dia, u"15/03/2019"_s);
}

TEST(PedidoGeracao, refusesWhatItCannotRun)
{
    // Every line must throw `ErroUso`. The cases are: no period, two periods, month 13, the
    // impossible date 31/02, boxes 0 and 44, an unknown option, none of the required options, and
    // `--mes` with no value after it.
    const std::vector<QStringList> recusados = {
        basicos,                                                        // no period
        basicos + QStringList{u"--mes"_s, u"3"_s, u"--dia"_s, u"15/03/2019"_s}, // two periods
        basicos + QStringList{u"--mes"_s, u"13"_s},
        basicos + QStringList{u"--dia"_s, u"31/02/2019"_s},
        basicos + QStringList{u"--mes"_s, u"3"_s, u"--arquivos"_s, u"0,44"_s},
        basicos + QStringList{u"--mes"_s, u"3"_s, u"--outro"_s},
        QStringList{u"--mes"_s, u"3"_s},                               // no installation
        basicos + QStringList{u"--mes"_s},                              // value missing
    };
    for (const QStringList &argumentos : recusados)
        EXPECT_THROW(PedidoGeracao::dosArgumentos(argumentos), gerasagres::ErroUso) << argumentos.join(u' ').toStdString();
}

TEST(ExecucaoGeracao, runsTheProgramsWritersOverTheInstallation)
{
    testsupport::InstalacaoDemo inst;
    PedidoGeracao pedido = PedidoGeracao::dosArgumentos(
        {u"--ini"_s, inst.pastaBin() + u"KOVA.INI"_s, u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s,
         u"--saida"_s, inst.saida(), u"--orcamento"_s});
    const gerasagres::RelatorioGeracao relatorio = gerasagres::Executa(pedido);

    // `EscritoresPrograma()` is indexed by box. The budget run is expected to write one file for
    // each non-empty writer among the first four entries only.
    const auto escritores = EscritoresPrograma();
    const auto comEscritor = std::count_if(escritores.begin(), escritores.begin() + 4, [](const auto &e) { return bool(e); });
    ASSERT_EQ(relatorio.arquivos.size(), std::size_t(comEscritor));
    for (const gerasagres::ArquivoGerado &arquivo : relatorio.arquivos) {
        // With `--orcamento` the month is 0, yet each name carries unit 201045, then 01, then
        // 2019.
        EXPECT_TRUE(arquivo.nome.startsWith(u"201045012019"_s)) << arquivo.nome.toStdString();
        EXPECT_GT(arquivo.duracao.count(), 0);
    }
    ASSERT_FALSE(relatorio.mensagens.isEmpty());
    const QString descricao = gerasagres::Descreve(relatorio);
    EXPECT_TRUE(descricao.contains(QStringLiteral("%1 arquivos").arg(comEscritor))) << descricao.toStdString();
}

// The runner is not the screen: it neither keeps its folder and unit as the
// screen's next ones nor sends the user to a button the console lacks.
TEST(ExecucaoGeracao, keepsToTheConsoleLeavingTheScreensSettingsAsTheyWere)
{
    testsupport::InstalacaoDemo inst;
    const QString parametros = inst.pastaDados() + u"TCEPBPARAM.INI"_s;
    const PedidoGeracao pedido = PedidoGeracao::dosArgumentos(
        {u"--ini"_s, inst.pastaBin() + u"KOVA.INI"_s, u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s,
         u"--saida"_s, inst.saida(), u"--mes"_s, u"3"_s, u"--arquivos"_s, u"41"_s});
    // The settings file does not exist before this run and must still not exist after it.
    gerasagres::Executa(pedido);
    EXPECT_FALSE(QFile::exists(parametros)) << "no settings file made";

    // Screen settings with a second section, written as raw bytes. The run below must leave them
    // byte for byte as they are.
    const QByteArray daTela = "[PCEPB]\r\nCAMINHO=/home/contador/sagres\r\nUNIDADE=201046\r\n"
                              "BLOCO_NOTAS=/usr/bin/gedit\r\n[TCEPB_2014]\r\nPNLERRO=64\r\n";
    testsupport::InstalacaoKova::escreve(parametros, daTela);
    const gerasagres::RelatorioGeracao relatorio = gerasagres::Executa(pedido);
    EXPECT_EQ(testsupport::InstalacaoKova::le(parametros), daTela);

    // The `ComErros` result comes from March's data. The messages must then point to LOG_ERROS.XML
    // and never to a button ("Clique").
    ASSERT_EQ(relatorio.resultado, ResultadoExecucao::ComErros)
        << "March holds a rejected reversal of a carried-over liquidation";
    EXPECT_EQ(relatorio.mensagens.filter(u"Clique"_s), QStringList());
    EXPECT_TRUE(relatorio.mensagens.contains(u"Arquivos Gerados Com Erro, Confira as Linhas Rejeitadas Listadas "
                                             u"Abaixo e Gravadas em LOG_ERROS.XML!"_s))
        << relatorio.mensagens.join(u'\n').toStdString();
    const QString descricao = gerasagres::Descreve(relatorio);
    // The description gives the count of rejected rows and places the log in the INI's own folder,
    // `pastaBin()`.
    EXPECT_TRUE(descricao.contains(QStringLiteral("linhas rejeitadas (%1), gravadas em %2LOG_ERROS.XML:\n")
                                       .arg(relatorio.erros.size())
                                       .arg(inst.pastaBin())))
        << descricao.toStdString();
}

TEST(ExecucaoGeracao, rejectedRowsArePrintedWithEveryColumnOfTheErrorLog)
{
    // A report built by hand, with no run. One rejected row of five columns must print under a
    // header of the same five names, joined by " | " and indented two spaces.
    gerasagres::RelatorioGeracao relatorio;
    relatorio.erros.push_back({u"32"_s, u"LANCAMENTO CONTABIL"_s, u"0012/019"_s, u"CONTA SEM CÓDIGO"_s, u"INFORME O CÓDIGO"_s});
    const QString descricao = gerasagres::Descreve(relatorio);
    EXPECT_TRUE(descricao.contains(u"  SEQ | TIPO | ID | ERRO | SOLUÇÃO\n"_s)) << descricao.toStdString();
    EXPECT_TRUE(descricao.contains(u"  32 | LANCAMENTO CONTABIL | 0012/019 | CONTA SEM CÓDIGO | INFORME O CÓDIGO\n"_s))
        << descricao.toStdString();
}

// A run a termination signal stopped in its third file: the file says so,
// the files are named as the disk holds them, and the checks of the month,
// which describe it whole, are not printed; the last line says it stopped.
TEST(ExecucaoGeracao, anInterruptedRunSaysSoAndNamesItsFilesAsOnDisk)
{
    gerasagres::RelatorioGeracao relatorio;
    relatorio.resultado = ResultadoExecucao::Interrompida;
    // The first two names end in .TXT. Both must print as .txt, and no .TXT may appear anywhere in
    // the description. The third file stopped with 0 lines.
    relatorio.arquivos = {
        {u"201045032019EstornoReceitaExtra.TXT"_s, u"12"_s, 1, u"/s/201045032019EstornoReceitaExtra.txt"_s},
        {u"201045032019EstornoDespesaExtra.TXT"_s, QString(), 3, QString()},
        {u"201045032019Empenhos.txt"_s, u"interrompido"_s, 0, QString()}};
    // These checks describe a whole month, so an interrupted run must leave them out.
    relatorio.verificacoes = {u"EMPENHOS SEM LIQUIDAÇÃO: 3"_s};
    const QString descricao = gerasagres::Descreve(relatorio);
    const QStringList linhas = descricao.split(u'\n', Qt::SkipEmptyParts);

    // Five non-empty lines: the three file lines, one more, and a last line starting
    // "interrompido: ".
    ASSERT_EQ(linhas.size(), 5) << descricao.toStdString();
    EXPECT_TRUE(linhas[0].startsWith(u"201045032019EstornoReceitaExtra.txt "_s)) << descricao.toStdString();
    EXPECT_TRUE(linhas[0].endsWith(u"gravado"_s)) << descricao.toStdString();
    EXPECT_TRUE(linhas[1].startsWith(u"201045032019EstornoDespesaExtra.txt "_s)) << descricao.toStdString();
    EXPECT_TRUE(linhas[2].contains(u"       0 linhas"_s) && linhas[2].endsWith(u"interrompido"_s))
        << descricao.toStdString();
    EXPECT_FALSE(descricao.contains(u".TXT"_s)) << descricao.toStdString();
    EXPECT_FALSE(descricao.contains(u"EMPENHOS SEM LIQUIDAÇÃO"_s)) << descricao.toStdString();
    EXPECT_TRUE(linhas.last().startsWith(u"interrompido: "_s)) << descricao.toStdString();
}

// An interrupted run says what became of its marks: "not marked" only when
// they were rolled back; a commit that went unanswered may have been carried out.
TEST(ExecucaoGeracao, anInterruptedRunSaysWhatBecameOfItsMarks)
{
    // Each `MarcasEnvio` value sets how the last line ends. `Incertas` uses the program's own
    // warning, and only `Nenhuma` may say "não foi marcado".
    const struct {
        MarcasEnvio marcas;
        QString diz;
    } casos[] = {
        {MarcasEnvio::Nenhuma, u"O período não foi marcado como enviado."_s},
        {MarcasEnvio::Incertas, TDM_GeraArquivoTXT::AvisoMarcasIncertas()},
        {MarcasEnvio::Gravadas, u"O período foi marcado como enviado."_s},
    };
    for (const auto &caso : casos) {
        gerasagres::RelatorioGeracao relatorio;
        relatorio.resultado = ResultadoExecucao::Interrompida;
        relatorio.marcas = caso.marcas;
        const QString ultima = gerasagres::Descreve(relatorio).split(u'\n', Qt::SkipEmptyParts).last();
        EXPECT_TRUE(ultima.startsWith(u"interrompido: "_s) && ultima.endsWith(caso.diz)) << ultima.toStdString();
        EXPECT_EQ(ultima.contains(u"não foi marcado"_s), caso.marcas == MarcasEnvio::Nenhuma) << ultima.toStdString();
    }
}

TEST(ExecucaoGeracao, aMissingInstallationIsAnError)
{
    // The command line is valid but the installation does not exist, so `Executa` throws
    // `std::runtime_error`, not `ErroUso`.
    PedidoGeracao pedido = PedidoGeracao::dosArgumentos(basicos + QStringList{u"--mes"_s, u"3"_s});
    EXPECT_THROW(gerasagres::Executa(pedido), std::runtime_error);
}

// As a file error names its path: here every journal description fails to
// read, in the journal writer's preparation.
TEST(ExecucaoGeracao, aDatabaseErrorMidFileIsReportedWithTheFileAndItsBox)
{
    testsupport::InstalacaoDemo inst;
    {
        fb::Connection conexao(
            fb::ConnectionOptions().setDatabase(inst.pastaDados() + u"KOVA2019.FDB"_s).setCharSet(u"NONE"_s));
        fb::Statement::executeOnce(conexao, nullptr, u"ALTER TABLE CONDIA_TCE ALTER DISCRI TO DISCRI_GRAVADO"_s);
        fb::Statement::executeOnce(conexao, nullptr,
                                   u"ALTER TABLE CONDIA_TCE ADD DISCRI COMPUTED BY "
                                   u"(DISCRI_GRAVADO || CAST(1 / (SEQUENCIA - SEQUENCIA) AS VARCHAR(20)))"_s);
    }
    const PedidoGeracao pedido = PedidoGeracao::dosArgumentos(
        {u"--ini"_s, inst.pastaBin() + u"KOVA.INI"_s, u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s,
         u"--saida"_s, inst.saida(), u"--mes"_s, u"3"_s, u"--arquivos"_s, u"31"_s});
    try {
        gerasagres::Executa(pedido);
        FAIL() << "the run went on";
    } catch (...) {
        // `DescreveErro` must quote the output file's path, name box 31 with its title, and keep
        // the database's own "divide by zero" text.
        const QString texto = gerasagres::DescreveErro(std::current_exception());
        const QString arquivo = inst.saida() + u"201045032019DiarioFinanceiro.txt"_s;
        EXPECT_TRUE(texto.contains(u"\""_s + arquivo + u"\" (31. Diário Financeiro):\n"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"divide by zero"_s, Qt::CaseInsensitive)) << texto.toStdString();
    }
}

} // namespace
