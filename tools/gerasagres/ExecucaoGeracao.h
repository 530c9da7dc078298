#pragma once

#include "sagres_files/run/ResultadoExecucao.h"
#include "tools/gerasagres/PedidoGeracao.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <vector>

namespace gerasagres {

/// One file of the run as its status row shows it, with its writer's time.
struct ArquivoGerado {
    QString nome;
    QString linhas;
    int estado = -1; ///< 0 rejected rows (deleted) or failed, 1 written, 2 unfinished, 3 no rows
    QString caminho;
    std::chrono::nanoseconds duracao{};
};

/// What a run did: its files, the messages it showed and its rejected rows.
struct RelatorioGeracao {
    std::vector<ArquivoGerado> arquivos;
    QStringList mensagens;
    std::vector<QStringList> erros; ///< SEQ, TIPO, ID, ERRO, SOLUCAO of each rejected row
    QString logErros; ///< where the run's "LOG_ERROS.XML" was written (empty: not written)
    QStringList verificacoes; ///< the lines of the consistency-check window, when it was shown
    std::chrono::nanoseconds total{};
    ResultadoExecucao resultado = ResultadoExecucao::NaoExecutada;
    MarcasEnvio marcas = MarcasEnvio::Nenhuma;
};

/// Runs the generation over the installation the request names, through the
/// same data module and driver the screen uses, on a screen kept in memory.
/// Database and file errors are thrown (the run ended there).
RelatorioGeracao Executa(const PedidoGeracao &pedido);

/// The runner's exit code for how the run ended (see CodigoSaida).
int CodigoSaidaDe(ResultadoExecucao resultado);

/// The report as printed: one line per file, then the rejected rows.
QString Descreve(const RelatorioGeracao &relatorio);

/// What ended a run, in the words the program's error handler would show.
QString DescreveErro(std::exception_ptr erro);

} // namespace gerasagres
