// The program as app/main.cpp starts it, with the benchmark's marks: "shown"
// at the main window's first frame, "ready" once the database module has
// connected and the entity's name is in the status bar.
#include "bench/startup/MarcaExibicao.h"
#include "core/app/InstanciaUnica.h"
#include "core/app/Programa.h"
#include "core/app/TAplicacao.h"

#include <QLabel>

int main(int argc, char *argv[])
{
    TAplicacao aplicacao(argc, argv);
    MarcaExibicao marca([] { return FrmPrincipalPB2019 && !FrmPrincipalPB2019->painelStatus(1)->text().isEmpty(); });
    InstanciaUnica instancia;
    if (!instancia.Trava()) {
        instancia.AtivaOutra();
        return 0;
    }
    TAplicacao::setApplicationName(QStringLiteral("TCE-PB"));
    return ExecutaPrograma(instancia);
}
