#pragma once

#include <QDialog>

class QPlainTextEdit;

/// The read-only list of the findings of the file generation's consistency
/// checks: the caller appends one line per finding to Memo1 and shows the
/// window; "Fechar" closes it.
class TFrmVerifica : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVerifica(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;

    /// Closing without a result gives the cancel result (2).
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent *event) override;
};
