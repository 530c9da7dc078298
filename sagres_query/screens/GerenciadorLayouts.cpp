/*
 * Holds one process-wide manager callback: DefineGerenciador replaces it, and AbrirGerenciador
 * calls it or, when none is set, shows an information message.
 */
#include "sagres_query/screens/GerenciadorLayouts.h"

#include "core/helpers/Mensagem.h"

using namespace Qt::StringLiterals;

namespace {

AbreGerenciador &registrado()
{
    // A function-local static, so it exists before any registration call.
    static AbreGerenciador gerenciador;
    return gerenciador;
}

} // namespace

void DefineGerenciador(AbreGerenciador gerenciador)
{
    registrado() = std::move(gerenciador);
}

void AbrirGerenciador(QWidget *form, const QString &nome, const report::Definition &original,
                      report::Definition &editado)
{
    if (!registrado()) {
        Mensagem(u"O gerenciador de layouts de relatório ainda não está disponível nesta versão. "
                 u"A listagem é impressa com o layout padrão."_s,
                 ui::MessageKind::Information);
        return;
    }
    // When no manager is set, editado is left as it was.
    registrado()(form, nome, original, editado);
}
