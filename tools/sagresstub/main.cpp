// The local stand-in of the court's SAGRES capture service:
//   sagresstub --porta N --fixtures DIR [--token T] [--falha 500|json|lenta] [--vigia PID]
// serves DIR/<kind>.json on 127.0.0.1:N, each reply cut to the rows of the
// managing unit and period asked, until it is ended, or until the process PID
// (the demo program it serves) has ended. Prints its base address.

#include "tools/sagresstub/ServidorSagres.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser linha;
    linha.setApplicationDescription(u"Serviço de captura SAGRES simulado, só para testes e demonstração."_s);
    linha.addHelpOption();
    const QCommandLineOption porta(u"porta"_s, u"Porta local (0: qualquer livre)."_s, u"N"_s, u"0"_s);
    const QCommandLineOption fixtures(u"fixtures"_s, u"Pasta das respostas <tipo>.json."_s, u"DIR"_s);
    const QCommandLineOption token(u"token"_s, u"Token de acesso esperado."_s, u"T"_s,
                                   u"7C2A6B90-1F3D-4E85-A9C4-D06B2E5F8317"_s);
    const QCommandLineOption falha(u"falha"_s, u"500, json ou lenta."_s, u"F"_s);
    const QCommandLineOption vigia(u"vigia"_s, u"Termina quando o processo PID terminar."_s, u"PID"_s);
    linha.addOptions({porta, fixtures, token, falha, vigia});
    linha.process(app);
    if (!linha.isSet(fixtures)) {
        std::fprintf(stderr, "sagresstub: informe --fixtures\n");
        return 2;
    }
    ServidorSagres servidor(linha.value(fixtures), linha.value(token).toUtf8());
    servidor.filtraPorPedido = true;
    const QString tipoFalha = linha.value(falha);
    if (tipoFalha == u"500"_s)
        servidor.falha = ServidorSagres::Falha::Erro500;
    else if (tipoFalha == u"json"_s)
        servidor.falha = ServidorSagres::Falha::JsonInvalido;
    else if (tipoFalha == u"lenta"_s)
        servidor.falha = ServidorSagres::Falha::Lenta;
    const quint16 aberta = servidor.escuta(quint16(linha.value(porta).toUInt()));
    if (aberta == 0) {
        std::fprintf(stderr, "sagresstub: não foi possível escutar na porta %s\n", qPrintable(linha.value(porta)));
        return 1;
    }
    QTimer relogio;
    if (linha.isSet(vigia)) {
        const pid_t pid = pid_t(linha.value(vigia).toLong());
        QObject::connect(&relogio, &QTimer::timeout, &app, [pid] {
            if (::kill(pid, 0) != 0 && errno == ESRCH)
                QCoreApplication::quit();
        });
        relogio.start(1000);
    }
    std::printf("%s\n", qPrintable(servidor.urlBase()));
    std::fflush(stdout);
    return app.exec();
}
