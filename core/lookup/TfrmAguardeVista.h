#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

/// The wait window shown, without modality, while a long operation runs
/// (file generation, web queries, report preparation): borderless, centred
/// on the screen, with a caption the caller may change ("Aguarde...").
/// While it shows, the application's cursor is the hourglass; hiding or
/// destroying it gives the cursor back.
class TfrmAguardeVista : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel *lblCaption = nullptr;
    QProgressBar *ProgressBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void restoreCursor();

    bool m_waitCursor = false;
};

/// The wait window in use, if any (cleared when it is destroyed).
extern QPointer<TfrmAguardeVista> frmAguardeVista;
