// gerasagres: the SAGRES generation without its screen, for benchmarks and
// checks: the same driver and writers the screen runs, over an installation.

#include "core/errors/CodigosSaida.h"
#include "core/errors/SinaisTermino.h"
#include "tools/gerasagres/InstalacaoAberta.h"
#include "tools/gerasagres/CapturaTela.h"
#include "tools/gerasagres/ExecucaoGeracao.h"

#include <QApplication>
#include <QTextStream>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // Before any thread: a signal waits for the run's own handler (exit 7).
    RetemSinaisTermino("interrompido: a geração parou antes de começar, por um sinal de término; nenhum arquivo foi "
                       "gravado. O período não foi marcado como enviado.\n");
    // Only a picture of the screen needs widgets and a display.
    const bool comTela = std::any_of(argv + 1, argv + argc, [](const char *a) { return !std::strcmp(a, "--captura"); });
    const std::unique_ptr<QCoreApplication> aplicacao =
        comTela ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream erro(stderr);
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();

    gerasagres::PedidoGeracao pedido;
    try {
        pedido = gerasagres::PedidoGeracao::dosArgumentos(argumentos);
    } catch (const gerasagres::ErroUso &e) {
        erro << "gerasagres: " << e.what() << "\n" << gerasagres::uso() << "\n";
        return CodigoSaida::Uso;
    }
    if (pedido.ajuda) {
        QTextStream(stdout) << gerasagres::uso() << "\n";
        return CodigoSaida::Sucesso;
    }
    try {
        if (comTela) {
            gerasagres::CapturaDuranteExecucao(pedido, pedido.captura, pedido.capturaArquivo);
            return TerminoSinalizado() ? CodigoSaida::Interrompida : CodigoSaida::Sucesso;
        }
        const gerasagres::RelatorioGeracao relatorio = gerasagres::Executa(pedido);
        QTextStream(stdout) << gerasagres::Descreve(relatorio);
        return gerasagres::CodigoSaidaDe(relatorio.resultado);
    } catch (const gerasagres::ErroInicio &e) {
        erro << "gerasagres: " << e.what() << "\n";
        return CodigoSaida::InicioFalhou;
    } catch (...) {
        erro << "gerasagres: a geração terminou com erro:\n" << gerasagres::DescreveErro(std::current_exception())
             << "\n";
    }
    return CodigoSaida::Erro;
}
