// gerasagres: the SAGRES generation without its screen, for benchmarks and
// checks: the same driver and writers the screen runs, over an installation.

#include "platform/fb/Exception.h"
#include "tools/gerasagres/ExecucaoGeracao.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    QTextStream erro(stderr);
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();

    gerasagres::PedidoGeracao pedido;
    try {
        pedido = gerasagres::PedidoGeracao::dosArgumentos(argumentos);
    } catch (const gerasagres::ErroUso &e) {
        erro << "gerasagres: " << e.what() << "\n" << gerasagres::uso() << "\n";
        return 2;
    }
    try {
        QTextStream(stdout) << gerasagres::Descreve(gerasagres::Executa(pedido));
        return 0;
    } catch (const fb::Exception &e) {
        erro << "gerasagres: the run ended: " << e.message() << "\n";
    } catch (const std::exception &e) {
        erro << "gerasagres: the run ended: " << e.what() << "\n";
    }
    return 1;
}
