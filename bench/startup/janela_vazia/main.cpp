// The reference of the start-up benchmark: a bare Qt main window, shown
// maximised.
#include "bench/startup/MarcaExibicao.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    MarcaExibicao marca([] { return true; });
    QMainWindow janela;
    janela.showMaximized();
    return QApplication::exec();
}
