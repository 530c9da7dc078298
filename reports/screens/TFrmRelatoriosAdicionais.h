#pragma once

#include "reports/annexes/Impressao.h"

#include <QDialog>

class PainelReferencia;
class QTreeWidget;
namespace fb {
class Connection;
}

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

    /// How a laid-out quadro is shown: the preview window unless replaced.
    Visualizador Visualiza;
    /// The database the quadros read: the database module's by default.
    void UsaConexao(fb::Connection &conexao) { m_conexao = &conexao; }

    /// Prints the quadro of the row at `posicao` as a click on it does
    /// (a position outside the list prints nothing, after the check).
    void lstMunicipaisClick(int posicao);

protected:
    void showEvent(QShowEvent *event) override;

private:
    fb::Connection &conexao();

    fb::Connection *m_conexao = nullptr;
};
