#include "tools/gerasagres/InteracaoConsole.h"

#include <QTextStream>

namespace gerasagres {

ui::Answer InteracaoConsole::message(ui::MessageKind kind, const QString &title, const QString &text, ui::Buttons,
                                     QWidget *)
{
    mensagens.append(text);
    QString linha = text;
    linha.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextStream(stdout) << "[" << (title.isEmpty() ? ui::standardTitle(kind) : title) << "] " << linha << "\n";
    return ui::Answer::Ok;
}

} // namespace gerasagres
