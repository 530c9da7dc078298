#pragma once

#include <QDate>
#include <QString>

/// A date typed in the screens' short format (dd/mm/yyyy) as a date; throws
/// text::ConversionError "'x' não é uma data válida" for any other text.
QDate DataDaTela(const QString &texto);

/// The period check of the listings: `inicio` and `fim` in the short date
/// format, `limite` in days. `modo` ("MAIOR", "MENOR", "IGUAL", in any case;
/// any other text means "different") names the relation between the days
/// apart (never negative) and the limit that is refused. A refused period
/// shows its warning and gives false. A text that is no date throws
/// text::ConversionError with no message of its own.
bool ValidaPeriodo(int limite, const QString &inicio, const QString &fim, const QString &modo);
