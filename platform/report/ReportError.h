#pragma once

#include <QString>
#include <stdexcept>

namespace report {

/// The one error the report layer raises: a definition that cannot be read or
/// used, a data source that was not given, a file that cannot be written.
/// Its text is the message the user sees.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace report
