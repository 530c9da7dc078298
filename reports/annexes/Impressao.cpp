/*
 * Turns an optional laid-out report into a preview, or into a warning when there is no document.
 */
#include "reports/annexes/Impressao.h"

#include "core/helpers/Mensagem.h"

void ImprimirSeHouverDados(std::optional<report::Document> documento, const Visualizador &visualiza,
                           const QString &aviso)
{
    // With an empty viewer, the document is dropped silently.
    if (!documento)
        Mensagem(aviso, ui::MessageKind::Warning);
    else if (visualiza)
        visualiza(std::move(*documento));
}
