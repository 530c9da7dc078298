#pragma once

#include "reports/screens/SaidaRelatorios.h"

#include <QDialog>

class PainelReferencia;
class QTreeWidget;

/// "Relatórios Adicionais": the three control tables of the vehicles and
/// fuel (Quadros I to III), shown modally over a backdrop. A click on a row
/// checks the reference (a period, else a month), builds the filter from the
/// typed values and runs that quadro's data module for the click.
class TFrmRelatoriosAdicionais : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatoriosAdicionais(QWidget *parent = nullptr);
    ~TFrmRelatoriosAdicionais() override;

    PainelReferencia *Referencia = nullptr;
    QTreeWidget *lstMunicipais = nullptr;

    /// The database the quadros read and the preview they go to.
    SaidaRelatorios Saida{this};

    /// Prints the quadro of the row at `posicao` as a click on it does
    /// (a position outside the list prints nothing, after the check).
    void lstMunicipaisClick(int posicao);

protected:
    void showEvent(QShowEvent *event) override;
};
