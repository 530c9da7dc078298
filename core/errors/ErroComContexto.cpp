/*
 * Builds the error's text as the context, a colon and a space, then the cause's own text.
 */
#include "core/errors/ErroComContexto.h"

ErroComContexto::ErroComContexto(const QString &contexto, std::exception_ptr causa, const QString &textoCausa)
    : std::runtime_error((contexto + QStringLiteral(": ") + textoCausa).toStdString()), m_contexto(contexto),
      m_causa(std::move(causa))
{
}
