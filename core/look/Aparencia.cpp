/*
 * Installs the program's look in a fixed order: the error handler first, then the style and its
 * standard palette, then the focus colouring parented to the application.
 */
#include "core/look/Aparencia.h"

#include "core/forms/Tag.h"
#include "core/look/CoresSistema.h"
#include "core/look/TEvFocusColor.h"
#include "core/look/TEvXPStyle.h"
#include "core/look/TratadorErros.h"

#include <QApplication>

namespace look {

Aparencia InstalaAparencia(QApplication &aplicacao, std::function<void(std::exception_ptr)> tratador)
{
    DefineTratadorErros(std::move(tratador));
    Aparencia aparencia;
    aparencia.estilo = new TEvXPStyle;
    aparencia.estilo->setSkipTag(TagPadrao);
    // QApplication::setStyle takes ownership of the style.
    QApplication::setStyle(aparencia.estilo);
    // Explicitly, so the desktop theme's colours do not take over.
    QApplication::setPalette(aparencia.estilo->standardPalette());
    // Parented to the application, so it is deleted with it.
    aparencia.corFoco = new TEvFocusColor(&aplicacao);
    aparencia.corFoco->setColor(Cor(CorSistema::VerdeDinheiro));
    aparencia.corFoco->setChangeFont(false);
    aparencia.corFoco->setSkipTag(TagPadrao);
    return aparencia;
}

} // namespace look
