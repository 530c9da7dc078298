/*
 * Turns the period's quoted date texts into dates and counts the file boxes ticked for the run.
 */
#include "sagres_files/run/ValoresExecucao.h"

#include "platform/text/Conversion.h"

#include <algorithm>

QDate ValoresExecucao::converteData(const QString &literal)
{
    QString texto = literal;
    // Strips one enclosing pair of single quotes, so "'01.03.2019'" parses as "01.03.2019"; a lone
    // "'" is left as it is and fails to parse below.
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('\'')) && texto.endsWith(QLatin1Char('\'')))
        texto = texto.mid(1, texto.size() - 2);
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!data.isValid())
        throw text::ConversionError(text::invalidDate(texto));
    return data;
}

int ValoresExecucao::quantidadeMarcadas() const
{
    return int(std::count(caixas.begin(), caixas.end(), true));
}
