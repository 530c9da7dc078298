// The runner's exit codes: each way a job fails ends with its own non-zero code.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/errors/CodigosSaida.h"
#include "tools/gerasagres/ExecucaoGeracao.h"

#include <QFile>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Saida {
    int codigo = -1;
    QString texto;
};

Saida roda(const QStringList &argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QStringLiteral(GERASAGRES_BIN), argumentos);
    processo.waitForFinished(-1);
    const QString texto = QString::fromUtf8(processo.readAll());
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1, texto};
}

TEST(CodigosSaida, eachEndOfARunHasItsCode)
{
    using R = ResultadoExecucao;
    const std::pair<R, int> casos[] = {
        {R::Concluida, 0}, {R::SemLinhas, 0}, {R::Falhou, 1}, {R::Recusada, 3},
        {R::Cancelada, 4}, {R::ComErros, 5},  {R::Interrompida, 7},
    };
    for (const auto &[resultado, codigo] : casos)
        EXPECT_EQ(gerasagres::CodigoSaidaDe(resultado), codigo) << int(resultado);
}

TEST(CodigosSaida, theUsageListsThem)
{
    const Saida s = roda({u"--nada"_s});
    EXPECT_EQ(s.codigo, CodigoSaida::Uso);
    for (const char *codigo : {"0 files written", "1 the run ended", "2 bad command line", "3 the run was refused",
                               "4 cancelled", "5 rows rejected", "6 the installation", "7 stopped by SIGTERM"})
        EXPECT_TRUE(s.texto.contains(QLatin1String(codigo))) << codigo << "\n" << s.texto.toStdString();
}

TEST(CodigosSaida, theCommandEndsWithTheCodeOfWhatHappened)
{
    testsupport::InstalacaoDemo inst;
    const QString ini = inst.pastaBin() + u"KOVA.INI"_s;
    const QStringList orcamento = {u"--ini"_s, ini, u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s,
                                   u"--orcamento"_s};
    QFile(inst.pastaBin() + u"arquivo"_s).open(QIODevice::WriteOnly);
    struct Caso {
        QStringList argumentos;
        int codigo;
        const char *porque;
    };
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
    ASSERT_TRUE(QFile::remove(inst.pastaTabdef() + u"TCEPB_SUBELEMDESP_2013.XML"_s));
    EXPECT_EQ(roda(orcamento + QStringList{u"--saida"_s, inst.saida()}).codigo, CodigoSaida::Recusada)
        << "a missing court table";
}

} // namespace
