#include "core/app/TAplicacao.h"

#include "core/errors/Aplicacao.h"
#include "core/look/Aparencia.h"

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    look::InstalaAparencia(*this, TrataExcecao);
}

bool TAplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TrataExcecao(std::current_exception());
        return false;
    }
}
