#pragma once

class QLineEdit;

namespace ui {

/// Makes the input take digits only, typed or pasted (a paste holding
/// anything else is refused whole): for codes the database keeps as numbers.
void acceptDigitsOnly(QLineEdit &edit);

} // namespace ui
