#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

/// "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos":
/// the program a generated file is opened with when the user double-clicks
/// it in the status list. Its only effect is the key BLOCO_NOTAS of section
/// PCEPB of "TCEPBPARAM.INI", written as typed.
class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget *parent = nullptr);

    QLineEdit *edCaminho = nullptr;
    QPushButton *btnAbrir = nullptr;
    QPushButton *btnOK = nullptr;

    void btnAbrirClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
};
