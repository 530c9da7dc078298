#pragma once

class QDialog;

/// Shows `form` modally over the first free backdrop level (1 to 5) and
/// returns its modal result (1 for OK, 2 when closed without a result). The
/// caller keeps ownership of the form. With all five levels busy nothing is
/// shown and the result is 0.
int MostraModalComFundo(QDialog &form);
