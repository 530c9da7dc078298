#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

/// A backdrop: a borderless, dark grey, semi-transparent window over the
/// desktop's work area, shown modally under a dialog. There are five stacked
/// levels (the original's TFrmFundo .. TFrmFundo5, alike but for their timers);
/// a level is busy exactly while FrmFundo(level) refers to its backdrop.
/// One timer interval after the backdrop appears (shown: levels 1 to 3;
/// activated: levels 4 and 5) it shows `X` modally and ends with X's result:
/// 1 for OK, 2 when X was closed without a result.
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    /// Builds the backdrop of `nivel` (1 to 5) and records it as that level's.
    explicit TFrmFundo(int nivel);
    ~TFrmFundo() override;

    int nivel() const { return m_nivel; }
    /// The timer's interval in milliseconds.
    int intervalo() const { return m_timer.interval(); }

    /// The dialog to show over the backdrop (not owned).
    QPointer<QDialog> X;

    /// Ends the backdrop with the cancel result (2), as a closed modal form.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Timer1Timer();
    void ajustaAreaDeTrabalho();

    int m_nivel;
    bool m_iniciaNaAtivacao;
    bool m_mostrou = false;
    QTimer m_timer;
};

/// The backdrop of a level (1 to 5), or null while the level is free.
TFrmFundo *FrmFundo(int nivel);

/// The number of backdrop levels.
constexpr int NiveisDeFundo = 5;
