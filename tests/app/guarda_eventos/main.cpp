// A program for the event-guard test: an exception thrown by an event handler
// must reach the application-wide handler and the program must go on. Exit
// code 0 when the handler showed the error's message, 1 otherwise.
#include "core/app/TAplicacao.h"
#include "core/errors/TfrmAppException.h"
#include "tests/support/ScriptedInteraction.h"

#include <QTimer>
#include <stdexcept>

int main(int argc, char *argv[])
{
    TAplicacao aplicacao(argc, argv);
    testsupport::ScriptedInteraction interacao;
    InstalaTratamentoExcecao();
    QTimer::singleShot(0, [] { throw std::runtime_error("falhou no evento"); });
    QTimer::singleShot(50, &aplicacao, &QCoreApplication::quit);
    TAplicacao::exec();
    return interacao.lastText() == QStringLiteral("O seguinte erro ocorreu...\rErro:falhou no evento") ? 0 : 1;
}
