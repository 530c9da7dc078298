#pragma once

#include <QString>

namespace io {

/// The system's reason for a failed file operation, in Portuguese as the
/// users read every message ("Não há espaço disponível no dispositivo" for a
/// full disk). An error number without a text of ours gives the C library's
/// text with its number.
QString systemReason(int errorNumber);

} // namespace io
