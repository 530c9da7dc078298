// The runner's exit codes: each way a job fails ends with its own non-zero code.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/errors/CodigosSaida.h"
#include "tools/gerasagres/ExecucaoGeracao.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

// Holds one run of the runner: its exit code and everything it printed on either channel.
struct Saida {
    int codigo = -1;
    QString texto;
};

// Starts the runner binary with `argumentos` and merges its standard output and error into one
// text. It waits with no time limit, so a runner that hangs also hangs the test. When the process
// did not exit normally, for example after a crash or a signal, the code is reported as -1, so
// such a run can never match an expected code such as 0.
Saida roda(const QStringList &argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QStringLiteral(GERASAGRES_BIN), argumentos);
    processo.waitForFinished(-1);
    const QString texto = QString::fromUtf8(processo.readAll());
    // `exitCode()` only means something after a normal exit, so it is read only in that case.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1, texto};
}

TEST(CodigosSaida, eachEndOfARunHasItsCode)
{
    using R = ResultadoExecucao;
    // Both `Concluida` and `SemLinhas` map to 0, so a run that found no lines still succeeds.
    // Codes 2 and 6 appear in no pair: the usage text tested below ties them to the command line
    // and the installation.
    const std::pair<R, int> casos[] = {
        {R::Concluida, 0}, {R::SemLinhas, 0}, {R::Falhou, 1}, {R::Recusada, 3},
        {R::Cancelada, 4}, {R::ComErros, 5},  {R::Interrompida, 7},
    };
    // Streaming `int(resultado)` makes a failing check name the enum value that failed.
    for (const auto &[resultado, codigo] : casos)
        EXPECT_EQ(gerasagres::CodigoSaidaDe(resultado), codigo) << int(resultado);
}

TEST(CodigosSaida, theUsageListsThem)
{
    // An unknown argument ends the run with `CodigoSaida::Uso` and prints the usage, which must
    // name every code from 0 to 7. Each fragment is matched as a substring, so "1 a geração
    // terminou com\nerro" also fixes where the usage breaks that line.
    const Saida s = roda({u"--nada"_s});
    EXPECT_EQ(s.codigo, CodigoSaida::Uso);
    for (const QString &codigo : {u"0 arquivos gerados"_s, u"1 a geração terminou com\nerro"_s,
                                  u"2 linha de comando inválida"_s, u"3 a geração foi recusada"_s, u"4 cancelada"_s,
                                  u"5 linhas rejeitadas"_s, u"6 a instalação"_s, u"7 interrompida por SIGTERM"_s})
        EXPECT_TRUE(s.texto.contains(codigo)) << codigo.toStdString() << "\n" << s.texto.toStdString();
}

// Asking for help is no mistake: the usage goes to the standard output and
// the command succeeds, whatever else the line holds.
TEST(CodigosSaida, askingForHelpPrintsTheUsageAndSucceeds)
{
    // The third command line also holds a month out of range and an unknown argument before
    // `--help`, yet help must still win.
    for (const QStringList &argumentos : {QStringList{u"--help"_s}, QStringList{u"-h"_s},
                                          QStringList{u"--mes"_s, u"13"_s, u"--nada"_s, u"--help"_s}}) {
        // Unlike `roda`, the two channels stay apart, so the usage can be required on standard
        // output and nothing on standard error.
        QProcess processo;
        processo.start(QStringLiteral(GERASAGRES_BIN), argumentos);
        ASSERT_TRUE(processo.waitForFinished(-1));
        const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
        const QString erro = QString::fromUtf8(processo.readAllStandardError());
        const std::string linha = argumentos.join(u' ').toStdString();
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << linha;
        EXPECT_EQ(processo.exitCode(), CodigoSaida::Sucesso) << linha << "\n" << erro.toStdString();
        EXPECT_TRUE(saida.startsWith(u"uso: gerasagres --ini"_s)) << linha << "\n" << saida.toStdString();
        EXPECT_TRUE(saida.contains(u"7 interrompida por SIGTERM ou SIGINT."_s)) << linha;
        EXPECT_TRUE(erro.isEmpty()) << linha << "\n" << erro.toStdString();
    }
}

TEST(CodigosSaida, theCommandEndsWithTheCodeOfWhatHappened)
{
    testsupport::InstalacaoDemo inst;
    const QString ini = inst.pastaBin() + u"KOVA.INI"_s;
    const QStringList orcamento = {u"--ini"_s, ini, u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s,
                                   u"--orcamento"_s};
    // Creates an empty regular file named "arquivo" for the case that passes a file where a folder
    // is expected. The temporary `QFile` closes it at the end of the statement.
    QFile(inst.pastaBin() + u"arquivo"_s).open(QIODevice::WriteOnly);
    struct Caso {
        QStringList argumentos;
        int codigo;
        const char *porque;
    };
    // Each case carries a reason, printed with the runner's output on failure. An output folder
    // that is missing or is a file, and the unknown unit 999999, are refused. An INI that does not
    // exist fails at start. The full budget run ends `ComErros`.
    const Caso casos[] = {
        {orcamento + QStringList{u"--saida"_s, inst.saida() + u"falta/"_s}, CodigoSaida::Recusada, "missing folder"},
        {orcamento + QStringList{u"--saida"_s, inst.pastaBin() + u"arquivo"_s}, CodigoSaida::Recusada,
         "a folder that is a file"},
        {QStringList{u"--ini"_s, ini, u"--unidade"_s, u"999999"_s, u"--empresa"_s, u"1"_s, u"--orcamento"_s,
                     u"--saida"_s, inst.saida()},
         CodigoSaida::Recusada, "unknown managing unit"},
        {QStringList{u"--ini"_s, inst.pastaBin() + u"OUTRO.INI"_s, u"--unidade"_s, u"201045"_s, u"--empresa"_s,
                     u"1"_s, u"--orcamento"_s, u"--saida"_s, inst.saida()},
         CodigoSaida::InicioFalhou, "no installation"},
        {orcamento + QStringList{u"--saida"_s, inst.saida()}, CodigoSaida::ComErros,
         "the demo's programme without a goal is rejected"},
    };
    for (const Caso &caso : casos) {
        const Saida s = roda(caso.argumentos);
        EXPECT_EQ(s.codigo, caso.codigo) << caso.porque << "\n" << s.texto.toStdString();
    }
    // Removing the court table after the loop makes the same budget run that ended `ComErros` end
    // `Recusada` instead, so the refusal comes from the table alone. `ASSERT` stops the test if
    // the file was never there.
    ASSERT_TRUE(QFile::remove(inst.pastaTabdef() + u"TCEPB_SUBELEMDESP_2013.XML"_s));
    EXPECT_EQ(roda(orcamento + QStringList{u"--saida"_s, inst.saida()}).codigo, CodigoSaida::Recusada)
        << "a missing court table";
}

// Whatever ends a run, the runner says it in Portuguese, with the program's
// own words where the program would show a message, and keeps its exit codes.
TEST(CodigosSaida, everyMessageOfTheRunnerIsPortuguese)
{
    testsupport::InstalacaoDemo inst;
    const QString ini = inst.pastaBin() + u"KOVA.INI"_s;
    const QStringList instalacao = {u"--ini"_s, ini, u"--empresa"_s, u"1"_s, u"--arquivos"_s, u"1"_s};
    const QStringList completo = instalacao + QStringList{u"--unidade"_s, u"201045"_s, u"--saida"_s, inst.saida()};
    // An output folder whose name holds a newline. One case below expects the run to succeed with
    // it while still saving no setting.
    const QString comQuebra = inst.saida() + u"linha\nquebrada/"_s;
    ASSERT_TRUE(QDir().mkpath(comQuebra));
    struct Caso {
        QStringList argumentos;
        int codigo;
        QString texto;
    };
    // The cases are usage errors with their exact Portuguese text, an absent INI (whose message
    // must name its path), and unit codes refused by the program's own checks (non-digits, or
    // seven digits with a leading zero). Successful runs must show parts of the report; the same
    // complete command runs three times, each checking a different fragment.
    const Caso casos[] = {
        {{u"--nada"_s}, CodigoSaida::Uso, u"gerasagres: argumento desconhecido: --nada\nuso: gerasagres"_s},
        {{u"--ini"_s}, CodigoSaida::Uso, u"falta o valor depois de --ini"_s},
        {{u"--mes"_s, u"3"_s}, CodigoSaida::Uso, u"--ini, --unidade, --empresa e --saida são obrigatórios"_s},
        {completo, CodigoSaida::Uso, u"informe um período: --mes N, --orcamento ou --dia dd/mm/aaaa"_s},
        {completo + QStringList{u"--mes"_s, u"13"_s}, CodigoSaida::Uso, u"--mes recebe um número de 1 a 12, não \"13\""_s},
        {completo + QStringList{u"--dia"_s, u"31/02/2019"_s}, CodigoSaida::Uso,
         u"--dia recebe uma data dd/mm/aaaa, não 31/02/2019"_s},
        {QStringList{u"--ini"_s, inst.pastaBin() + u"OUTRO.INI"_s} + completo.mid(2) + QStringList{u"--orcamento"_s},
         CodigoSaida::InicioFalhou, u"gerasagres: arquivo não encontrado: "_s + inst.pastaBin() + u"OUTRO.INI"_s},
        {instalacao + QStringList{u"--unidade"_s, u"abc"_s, u"--saida"_s, inst.saida(), u"--orcamento"_s},
         CodigoSaida::Recusada, u"[Aviso] Unidade Gestora,\nInforme Apenas os Números do Código!"_s},
        {instalacao + QStringList{u"--unidade"_s, u"0201045"_s, u"--saida"_s, inst.saida(), u"--orcamento"_s},
         CodigoSaida::Recusada,
         u"[Aviso] Unidade Gestora,\nInforme o Código do Tribunal com 6 Dígitos, sem Zeros a Mais à Esquerda!"_s},
        // A folder the settings file could not keep as a value: the runner saves no setting.
        {instalacao + QStringList{u"--unidade"_s, u"201045"_s, u"--saida"_s, comQuebra, u"--orcamento"_s},
         CodigoSaida::Sucesso, u"  gravado\ntotal "_s},
        {completo + QStringList{u"--orcamento"_s}, CodigoSaida::Sucesso, u" linhas "_s},
        {completo + QStringList{u"--orcamento"_s}, CodigoSaida::Sucesso, u"  gravado\ntotal "_s},
        {completo + QStringList{u"--orcamento"_s}, CodigoSaida::Sucesso, u" ms, 1 arquivos\n"_s},
    };
    // The screen's settings as the screen left them: no run of the runner changes them.
    const QString parametros = inst.pastaDados() + u"TCEPBPARAM.INI"_s;
    // The settings are written as raw CRLF bytes before any run and compared byte for byte after
    // all of them. Any case that rewrote TCEPBPARAM.INI, the successful ones included, fails the
    // check after the loop.
    const QByteArray daTela = "[PCEPB]\r\nCAMINHO=/home/contador/sagres\r\nUNIDADE=201046\r\n";
    testsupport::InstalacaoKova::escreve(parametros, daTela);
    for (const Caso &caso : casos) {
        const Saida s = roda(caso.argumentos);
        EXPECT_EQ(s.codigo, caso.codigo) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(caso.texto)) << caso.texto.toStdString() << "\n---\n" << s.texto.toStdString();
    }
    EXPECT_EQ(testsupport::InstalacaoKova::le(parametros), daTela);
    // The seven-digit unit 0201045 was refused, so no output file may start with it.
    EXPECT_EQ(QDir(inst.saida()).entryList({u"0201045*"_s}), QStringList()) << "no file named with seven digits";
}

} // namespace
