#pragma once

#include <QApplication>
#include <QTranslator>

/// The program's application object. Every event is delivered under a guard,
/// so an exception thrown by any handler reaches the application-wide handler
/// (TrataExcecao) instead of crossing Qt's event loop. It loads Qt's own
/// Brazilian Portuguese texts and sets the program's icon on every window.
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Loads Qt's own texts (file, input and message boxes) in Brazilian
    /// Portuguese; false when they are not installed.
    static bool carregaTraducoesQt(QTranslator &tradutor);

private:
    QTranslator m_traducoesQt;
};
