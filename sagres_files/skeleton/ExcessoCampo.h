#pragma once

#include <QString>

struct CampoRegistro;
struct DescricaoEscritor;

/// The one rule for a field's text longer than its width. A number, amount or
/// code cut to its width would reach the court as another number (a
/// commitment 12345678 sent as 1234567, its money under another commitment),
/// so such a row is rejected instead, with the value and the field named;
/// free texts are cut, as the layouts say.
namespace excesso {

/// Whether `texto` has more characters than `largura` (blanks at its end do
/// not count).
bool Excede(const QString &texto, int largura);

/// Whether `texto` cannot go into `campo` as it is: a number or code with
/// more characters than the width.
bool Excede(const CampoRegistro &campo, const QString &texto);

/// The zero padding of FormatoCampo::Zeros written in SQL, for a code the
/// query must group by already padded: `expressao` without its separators
/// (".", "-" and blanks, which the field format drops too), then zero-padded
/// on the left to `largura`, its rightmost characters kept. The separators go
/// first so that "12.345" is the five digits padded, not a text one place
/// short of the width. Zeros beyond the width are padding and go; any other
/// character stays, so that a longer value reaches Excede whole instead of
/// being cut. (SQL cannot drop every non-digit the field format drops: a code
/// read here is digits and separators.)
QString ZerosSql(const QString &expressao, int largura);

/// Whether `texto` is one of the separators ZerosSql drops.
bool Separador(QStringView texto);

/// The field's name in the error log: its own name, else its column's (the
/// managing unit's code for that kind), else its position in the record,
/// counted from 1.
QString NomeCampo(const CampoRegistro &campo, int posicao);

/// "VALOR <valor> EXCEDE O TAMANHO DO CAMPO <nome> (<largura> CARACTERES)".
QString Erro(const QString &valor, const QString &nomeCampo, int largura);

/// Where to correct the value: the field's own text, else the writer's,
/// else the general one naming the file's kind.
QString Solucao(const CampoRegistro &campo, const DescricaoEscritor &descricao);

} // namespace excesso
