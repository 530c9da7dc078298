#pragma once

#include <QString>

class QLabel;

/// The title panel of the web-query screens: white bold text on a blue
/// gradient, the full width of the form.
QLabel *PainelTitulo(const QString &texto);
