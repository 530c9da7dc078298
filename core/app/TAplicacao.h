#pragma once

#include <QApplication>
#include <QTranslator>

/// The program's application object. Every event is delivered under a guard,
/// so an exception thrown by any handler reaches the application-wide handler
/// (TrataExcecao) instead of crossing Qt's event loop. It makes Brazilian
/// Portuguese the program's language and sets the program's icon on every
/// window.
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Loads Qt's own texts (file, input and message boxes) in Brazilian
    /// Portuguese; false when they are not installed.
    static bool carregaTraducoesQt(QTranslator &tradutor);
    /// Makes Brazilian Portuguese Qt's default locale, whatever the system's,
    /// so Qt's own dialogs write dates and sizes as the accountants do. The C
    /// library's locale is left alone: the program's own formats are fixed in
    /// code and never read a locale.
    static void adotaLocalePrograma();

private:
    QTranslator m_traducoesQt;
};
