#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <functional>

/// Tells the benchmark, on standard output, when a main window's first frame
/// is on screen ("shown") and when `pronta` first holds ("ready"), then ends
/// the program.
class MarcaExibicao : public QObject {
public:
    explicit MarcaExibicao(std::function<bool()> pronta) : m_pronta(std::move(pronta))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        auto *janela = qobject_cast<QWindow *>(objeto);
        if (!m_mostrada && event->type() == QEvent::Expose && janela && janela->isExposed()) {
            m_mostrada = true;
            std::puts("shown");
            std::fflush(stdout);
            startTimer(1);
        }
        return QObject::eventFilter(objeto, event);
    }
    void timerEvent(QTimerEvent *) override
    {
        if (!m_pronta())
            return;
        std::puts("ready");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

private:
    std::function<bool()> m_pronta;
    bool m_mostrada = false;
};
