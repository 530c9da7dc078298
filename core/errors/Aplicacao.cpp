#include "core/errors/Aplicacao.h"

#include "core/errors/TfrmAppException.h"
#include "platform/ui/Interaction.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {

bool terminoPedido = false;
int codigoTermino = 0;

} // namespace

void TrataExcecao(std::exception_ptr erro) noexcept
{
    try {
        if (frmAppException) {
            frmAppException->AppException(erro);
            return;
        }
        const ErroClassificado e = ClassificaExcecao(erro);
        if (!e.silencioso)
            ui::Interaction::current().message(ui::MessageKind::Error, QCoreApplication::applicationName(),
                                               e.textoCompleto());
    } catch (...) {
        // Nothing is left to show an error of the error box itself.
    }
}

void PedeTerminoAplicacao(int codigo)
{
    terminoPedido = true;
    codigoTermino = std::max(codigoTermino, codigo);
    // Outside any event loop an exit would make the next modal loop (a
    // message box) end at once; the program block checks the flag instead.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool TerminoPedido()
{
    return terminoPedido;
}

int CodigoTermino()
{
    return codigoTermino;
}

void EsqueceTerminoPedido()
{
    terminoPedido = false;
    codigoTermino = 0;
}

void ProcessaMensagens()
{
    QCoreApplication::processEvents();
}
