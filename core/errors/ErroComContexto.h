#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

/// An error of a lower layer told with what it stopped: its text names that
/// (the file a database error left unwritten) before the cause's own words.
/// The application-wide handler translates the cause as if it came alone and
/// puts the context before whatever it makes of it, so that no translation
/// loses the context.
class ErroComContexto : public std::runtime_error {
public:
    /// `textoCausa`: the cause's own text, which follows the context.
    ErroComContexto(const QString &contexto, std::exception_ptr causa, const QString &textoCausa);

    const QString &contexto() const { return m_contexto; }
    std::exception_ptr causaOriginal() const { return m_causa; }

private:
    QString m_contexto;
    std::exception_ptr m_causa;
};
