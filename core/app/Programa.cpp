#include "core/app/Programa.h"

#include "core/app/InstanciaUnica.h"

#include <QApplication>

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
    TFrmPrincipalPB2019 janela(std::move(dependencias));
    instancia.Escuta([&janela] { TrazParaFrente(janela); });
    janela.showMaximized();
    return QApplication::exec();
}
