#pragma once

#include "platform/text/Decimal.h"

#include <QDate>
#include <QString>

// The formatters every field of the SAGRES text files goes through: text
// cleaning, padding and cutting to the field's width, numbers without
// punctuation, dates. All are pure and none raises for ordinary input. Numbers
// follow the fixed Brazilian settings (decimal ","), never the machine's locale.

/// Trim as the product does it: every character up to the blank (controls and
/// blanks, not other white space) goes from both ends.
QString Apara(const QString &texto);

/// Which rows of the accent table apply: all (`TiraAcentos`), or the letters
/// only, leaving "ª", "º", "°" and "´" alone (`RemoveAcentos`).
enum class TabelaAcentos { Completa, SoLetras };
QString SubstituiAcentos(const QString &texto, TabelaAcentos tabela);

/// The cleaning of every free-text field: quotes, slashes and line breaks
/// become blanks, "-" goes, "%" and "²" become words, accents go, ASCII letters
/// are upper-cased and the ends trimmed. Inner blanks stay as they are.
QString LimpaTexto(const QString &texto);
QString TiraAcentos(const QString &texto);
/// Removes every line feed and carriage return.
QString TiraQuebras(const QString &texto);
/// Keeps only "0" to "9", in order.
QString ApenasDigitos(const QString &texto);

/// Pads with leading "0" to `tamanho`; a longer text is returned whole.
QString ZerosEsquerda(const QString &texto, int tamanho);
/// The first `tamanho` characters, padded with leading "0" to `tamanho`.
QString ZerosEsquerdaCorta(int tamanho, const QString &texto);
/// Right-aligned text field: the first `tamanho` characters, blanks before.
QString EspacosEsquerda(int tamanho, const QString &texto);
/// Left-aligned text field: the first `tamanho` characters, blanks after.
QString EspacosDireita(int tamanho, const QString &texto);

/// Numeric field without sign: points and blanks removed, cleaned as
/// `LimpaTexto` (so "-" goes too), zero-padded on the left, never cut.
QString NumeroTamanhoFixo(const QString &texto, int tamanho);
/// As `NumeroTamanhoFixo`, but a text holding "-" anywhere gets "-" in the
/// first position and its digits padded to `tamanho` - 1: "-12.5", 6 -> "-00125".
QString NumeroSinalTamanhoFixo(const QString &texto, int tamanho);

/// The value with exactly `casas` decimals (0..18), ties rounded away from
/// zero, decimal ",", no thousands separator: 1234.5, 2 -> "1234,50".
QString FormataDecimal(const text::Decimal &valor, int casas);
/// For callers holding a double: the value's shortest decimal text, then as above.
QString FormataDecimal(double valor, int casas);
/// The value rounded to `casas` decimals as `FormataDecimal` writes it.
text::Decimal Arredonda(const text::Decimal &valor, int casas);
double Arredonda(double valor, int casas);

/// "ddmmyyyy". A null QDate is the zero date of the accounting product's
/// platform, 30/12/1899, and is written "30121899" as the product writes it.
QString DataDDMMAAAA(const QDate &data);
/// False for the zero date (a null QDate or 30/12/1899) and invalid dates.
bool DataValida(const QDate &data);
/// The number of the month's last day (28 to 31). A month outside 1..12
/// throws text::ConversionError, as the platform's date encoding does.
int UltimoDiaMes(int mes, int ano);

/// Whether the folder exists (links followed).
bool DiretorioExiste(const QString &pasta);
/// Creates the folder with every missing level. Callers of the file writers
/// ignore a failure; the result says whether the folder now exists.
bool CriaDiretorios(const QString &pasta);
