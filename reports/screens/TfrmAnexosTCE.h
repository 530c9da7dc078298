#pragma once

#include "reports/screens/SaidaRelatorios.h"

#include <QWidget>

class PainelReferencia;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

/// "Impressão de Anexos": the court's annexes I to VIII, opened by the main
/// window as a maximised MDI child. The user picks a month or a period and
/// optionally an entity, then clicks an annex; the annex's data module is
/// created for that click, prints (or warns) and is freed. The screen writes
/// nothing.
class TfrmAnexosTCE : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAnexosTCE(QWidget *parent = nullptr);
    ~TfrmAnexosTCE() override;

    PainelReferencia *Referencia = nullptr;
    QGroupBox *GVin = nullptr;
    QLineEdit *VGRUPO = nullptr;
    QLineEdit *VCODIGO = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *LVINCULO = nullptr;
    QTreeWidget *lstMunicipais = nullptr;

    /// The database the annexes read and the preview they go to.
    SaidaRelatorios Saida{this};

    /// Prints the annex of the item at `posicao` (0 for annex I) as a click
    /// on it does.
    void lstMunicipaisClick(int posicao);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *montaVinculo();
    void BitBtn2Click();
    bool exigeReferencia(bool temReferencia);

    bool m_mostrada = false;
};
