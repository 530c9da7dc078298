#pragma once

#include <QChar>
#include <QString>

// Small text helpers the screens and data modules share: input checks, the
// CPF check digits, the search condition of the lookups, and text routines.

/// True when the text, trimmed of characters below 33, is one of the empty-date
/// spellings ("/  /", "30/12/1899", "00000000", "//", "" and the others).
bool DataVazia(const QString &texto);
/// True when the text is empty or only blanks (character 32).
bool TextoEmBranco(const QString &texto);
/// The program's version as the build stamps it, "1.0.0.0".
QString VersaoExe();
/// Whether characters 10 and 11 are the CPF check digits of the first nine.
/// The text holds at least 11 characters (callers check); a non-digit among
/// the first nine throws text::ConversionError ("'x' não é um valor inteiro válido").
bool ValidaCPF(const QString &texto);
/// The case-insensitive search condition of the lookups: the search text is
/// split at ";", the first part "starts with", every further part "contains",
/// joined by AND: " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%SILVA%')".
/// Apostrophes of the search text are doubled, so the condition always means
/// the text the user typed. `campo` comes from the program, never from input.
QString MontaFiltroLike(const QString &campo, const QString &texto);
/// The accent table's letters replaced; "ª", "º", "°" and "´" stay.
QString RemoveAcentos(const QString &texto);
/// Keeps only "0" to "9".
QString SoNumeros(const QString &texto);
/// Removes every ".".
QString TiraPontos(const QString &texto);
/// Upper-cases the ASCII letters a-z; every other character stays.
QString Maiusculas(const QString &texto);
/// Blanks before the text up to `tamanho`; never cuts.
QString CompletaEspacosEsquerda(const QString &texto, int tamanho);
/// True when the text occurs inside "0123456789" (one character: a digit);
/// False for the empty text.
bool EhNumero(const QString &texto);
/// The last `quantidade` characters (the whole text when shorter).
QString Direita(const QString &texto, int quantidade);
/// The character `quantidade` times; empty for 0 or less.
QString RepeteCaractere(int quantidade, QChar caractere);
/// The text's digits, "0"-padded on the left and cut to their last `tamanho`:
/// "12a34", 3 -> "234"; "7", 4 -> "0007".
QString NumeroComZeros(const QString &texto, int tamanho);
/// NumeroComZeros before its cut: the text's digits, "0"-padded on the left
/// to `tamanho`, with only the zeros left of `tamanho` dropped ("0012345", 5
/// -> "12345"). A longer result holds a digit the cut would lose ("12a34", 3
/// -> "1234"), for a file's width rule to reject instead.
QString NumeroComZerosSemCorte(const QString &texto, int tamanho);
