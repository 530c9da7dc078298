/*
 * Gives a line edit a validator that accepts only zero or more ASCII digits; the edit owns the
 * validator.
 */
#include "platform/ui/DigitsOnly.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

void acceptDigitsOnly(QLineEdit &edit)
{
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &edit));
}

} // namespace ui
