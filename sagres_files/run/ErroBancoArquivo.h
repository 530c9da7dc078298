#pragma once

#include "core/errors/ErroComContexto.h"
#include "platform/fb/Exception.h"

#include <QString>

/// A database error that ended a SAGRES file half written (a lost connection,
/// a query the engine refused): its text names the file and its box on the
/// screen before the engine's own words, as ErroArquivo names the file of an
/// input/output error, and keeps them whichever translation the engine's
/// words take. It ends the run and reaches the application-wide handler; the
/// engine's error stays at hand in `causa()`.
class ErroBancoArquivo : public ErroComContexto {
public:
    ErroBancoArquivo(const QString &caminho, const QString &caixa, const fb::Exception &causa);
    QString mensagem() const { return QString::fromUtf8(what()); }
    const fb::Exception &causa() const { return m_causa; }

private:
    fb::Exception m_causa;
};
