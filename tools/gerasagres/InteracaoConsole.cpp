#include "tools/gerasagres/InteracaoConsole.h"

#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace gerasagres {

QString TextoConsole(const QString &textoTela)
{
    // The screen's closing message names its error button; the console lists
    // the rejected rows at the end of its report, with the log's path.
    static const std::pair<QString, QString> proprios[] = {
        {u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s,
         u"Arquivos Gerados Com Erro, Confira as Linhas Rejeitadas Listadas Abaixo e Gravadas em LOG_ERROS.XML!"_s},
    };
    for (const auto &[tela, console] : proprios)
        if (textoTela == tela)
            return console;
    return textoTela;
}

ui::Answer InteracaoConsole::message(ui::MessageKind kind, const QString &title, const QString &text, ui::Buttons,
                                     QWidget *)
{
    const QString texto = TextoConsole(text);
    mensagens.append(texto);
    QString linha = texto;
    linha.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextStream(stdout) << "[" << (title.isEmpty() ? ui::standardTitle(kind) : title) << "] " << linha << "\n";
    return ui::Answer::Ok;
}

} // namespace gerasagres
