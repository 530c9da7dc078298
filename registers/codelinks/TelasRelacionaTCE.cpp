/*
 * Registers both code-relating screens with the screen factory under their form names, during
 * static initialisation. Each creator builds a FormRelacionaTCE, parented to the main window, from
 * its definition.
 */
#include "core/app/FabricaTelas.h"
#include "registers/codelinks/FormRelacionaTCE.h"

namespace {

FabricaTelas::Criador criador(const DefinicaoRelacionaTCE &(*definicao)())
{
    return [definicao](QWidget *principal) { return new FormRelacionaTCE(definicao(), principal); };
}

const FabricaTelas::Registro registroFonte(QStringLiteral("TFrmRelacionarFonte"), criador(DefinicaoFonte));
const FabricaTelas::Registro registroPrograma(QStringLiteral("TFrmRelacionarPrograma"), criador(DefinicaoPrograma));

} // namespace
