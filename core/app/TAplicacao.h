#pragma once

#include <QApplication>

/// The program's application object. Every event is delivered under a guard,
/// so an exception thrown by any handler reaches the application-wide handler
/// (TrataExcecao) instead of crossing Qt's event loop.
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
