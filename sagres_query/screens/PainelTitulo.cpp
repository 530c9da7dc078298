/*
 * Builds the screens' title strip as a new label with no parent; the layout that adds it becomes
 * its owner.
 */
#include "sagres_query/screens/PainelTitulo.h"

#include <QLabel>

using namespace Qt::StringLiterals;

QLabel *PainelTitulo(const QString &texto)
{
    auto *painel = new QLabel(texto);
    // The style sheet selects by this object name, so the gradient and text style apply to this
    // label only.
    painel->setObjectName(u"PnlTitulo"_s);
    painel->setMinimumHeight(30);
    painel->setStyleSheet(u"#PnlTitulo { color: white; font-weight: bold; font-size: 11pt; padding-left: 6px;"
                          u" background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0A246A, stop:1 #A6CAF0); }"_s);
    return painel;
}
