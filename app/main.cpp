#include "core/app/InstanciaUnica.h"
#include "core/app/Programa.h"
#include "core/app/TAplicacao.h"

// The program block: a second start brings the running instance to the front
// and ends; the first one runs the main window.
int main(int argc, char *argv[])
{
    TAplicacao aplicacao(argc, argv);
    InstanciaUnica instancia;
    if (instancia.AtivaOutra())
        return 0;
    TAplicacao::setApplicationName(QStringLiteral("TCE-PB"));
    return ExecutaPrograma(instancia);
}
