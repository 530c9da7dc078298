#include "core/app/InstanciaUnica.h"
#include "core/app/Programa.h"
#include "core/app/Sobras.h"
#include "core/app/TAplicacao.h"
#include "core/errors/SinaisTermino.h"

// The program block: a second start brings the running instance to the front
// and ends (whether or not that one answers in time); the first one, holding
// the instance lock, runs the main window.
int main(int argc, char *argv[])
{
    // Before any thread: a signal waits for the program's own handler.
    RetemSinaisTermino();
    TAplicacao aplicacao(argc, argv);
    int codigo = 0;
    {
        InstanciaUnica instancia;
        if (!instancia.Trava()) {
            instancia.AtivaOutra();
            return 0;
        }
        TAplicacao::setApplicationName(QStringLiteral("TCE-PB"));
        codigo = ExecutaPrograma(instancia);
    }
    // The lock is released: from here on this copy only finishes, and a later
    // copy may end it should it hang on its way out.
    DeclaraEncerramento();
    return codigo;
}
