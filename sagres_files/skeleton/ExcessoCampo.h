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

/// Whether `texto` cannot go into `campo` as it is: a number or code with
/// more characters than the width (blanks at its end do not count).
bool Excede(const CampoRegistro &campo, const QString &texto);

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
