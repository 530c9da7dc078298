#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

/// The text of a name prompt that counts as pressing Cancel.
inline constexpr char16_t SentinelaCancelado[] = u"####Kgulucpod$$$$";

/// `texto` without , . : / * - ´ " ( ) [ ] { } |, for proposing file names.
QString RetiraSimbolos(const QString &texto);

/// The stored creation time (days since 30/12/1899, the time of day as the
/// fraction) as a date-time, and back.
QDateTime DataHoraDoDia(double dias);
double DiaDaDataHora(const QDateTime &quando);
/// "DD/MM/YYYY HH:MM" of a stored creation time.
QString FormataModificado(double dias);

/// Asks for a layout's name ("Nome do Relatório"), again after
/// "Nome de Relatório Inválido" while the answer is blank; nothing when the
/// user cancels or types the cancel sentinel. With `umaVez`, a blank answer
/// warns and gives up instead of asking again, returning an empty name.
std::optional<QString> PerguntaNomeRelatorio(QWidget *dono, bool umaVez = false);
