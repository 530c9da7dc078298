#include "core/forms/MostraModalComFundo.h"

#include "core/forms/TFrmFundo.h"
#include "platform/ui/Interaction.h"

#include <memory>

int MostraModalComFundo(QDialog &form)
{
    int nivel = 1;
    while (nivel <= NiveisDeFundo && FrmFundo(nivel))
        ++nivel;
    if (nivel > NiveisDeFundo)
        return 0;
    // The backdrop frees its level when destroyed, also when an exception passes.
    const auto fundo = std::make_unique<TFrmFundo>(nivel);
    fundo->X = &form;
    return ui::Interaction::current().execDialog(*fundo);
}
