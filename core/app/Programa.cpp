/*
 * Runs the main window with the instance socket answering, then turns the event loop's result, any
 * termination signal and any recorded termination code into the exit code.
 */
#include "core/app/Programa.h"

#include "core/app/InstanciaUnica.h"
#include "core/errors/Aplicacao.h"
#include "core/errors/CodigosSaida.h"
#include "core/errors/SinaisTermino.h"

#include <QApplication>

#include <algorithm>

void TrazParaFrente(QWidget &janela)
{
    if (janela.isMinimized())
        janela.setWindowState(janela.windowState() & ~Qt::WindowMinimized);
    if (!janela.isVisible() && janela.isEnabled())
        janela.show();
    janela.raise();
    janela.activateWindow();
}

int ExecutaPrograma(InstanciaUnica &instancia, DependenciasPrincipal dependencias)
{
    int codigo = CodigoSaida::Sucesso;
    {
        // The window lives only in this block, so its destructor, with its closing step, runs
        // before the exit code is chosen.
        TFrmPrincipalPB2019 janela(std::move(dependencias));
        instancia.Escuta([&janela] { TrazParaFrente(janela); });
        janela.showMaximized();
        codigo = QApplication::exec();
    }
    if (SinalRecebido() != 0)
        return CodigoSaida::Interrompida;
    // The larger code wins: a normal close (0) reports CodigoTermino when one was recorded.
    return std::max(codigo, CodigoTermino());
}
