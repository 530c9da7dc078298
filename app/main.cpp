#include "core/app/InstanciaUnica.h"
#include "core/app/Programa.h"
#include "core/app/TAplicacao.h"

// The program block: a second start brings the running instance to the front
// and ends (whether or not that one answers in time); the first one, holding
// the instance lock, runs the main window.
int main(int argc, char *argv[])
{
    TAplicacao aplicacao(argc, argv);
    InstanciaUnica instancia;
    if (!instancia.Trava()) {
        instancia.AtivaOutra();
        return 0;
    }
    TAplicacao::setApplicationName(QStringLiteral("TCE-PB"));
    return ExecutaPrograma(instancia);
}
