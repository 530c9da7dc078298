#pragma once

#include <QString>
#include <QUrl>

/// Where the court's SAGRES capture service is and the token that opens it.
/// Both are settings of the module's INI file ("TCEPBPARAM.INI", section
/// "SAGRES_WEB", keys "URL_BASE" and "TOKEN"), which the environment
/// variables PRAVOLT_SAGRES_URL and PRAVOLT_SAGRES_TOKEN override; without
/// either, the court's address and the program's token. The token is a
/// secret: it is never logged, shown or written into a message.
struct ConfiguracaoServico {
    QString urlBase;
    QString token;

    /// The settings in force: environment, then INI file, then defaults.
    static ConfiguracaoServico le();
    /// The base address checked: "https" (or "http" to a loopback address,
    /// the local stand-in), a host, no path beyond "/", no query, no user
    /// information. Throws ErroConsulta with a Portuguese message otherwise.
    QUrl urlValidada() const;

    static const QString urlPadrao;
    static const QString tokenPadrao;
};
