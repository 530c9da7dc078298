#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

/// The link pick list ("Pesquisa de Vínculos"): the budget links in a tree
/// under their link groups, by default only the links some revenue item,
/// expense item or bank account uses. Choosing a link positions
/// cdsLocVinculo on it; on OK (result 1) the caller reads VINGRUPO and
/// VINCODIGO from its current row.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    /// The list reads on the database module's connection.
    explicit TFrmPesquisaVinculo(QWidget *parent = nullptr);
    /// The list reads on `conexao`, which must outlive the window.
    explicit TFrmPesquisaVinculo(TConexao &conexao, QWidget *parent = nullptr);

    void reject() override { done(2); }

    /// The links in use, and every link with its group when there is one.
    static const QString SqlVinculosEmUso;
    static const QString SqlTodosVinculos;

    /// Reads the links again (as the check box says) and rebuilds the tree.
    void MontaArvore();

private:
    ProvedorConexao m_provider; // before the dataset, which reads through it

public:
    data::DataSet cdsLocVinculo;
    QTreeWidget *TreeView1 = nullptr;
    QCheckBox *CHECK = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancela = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selecionou(QTreeWidgetItem *item);
    void clicou(QTreeWidgetItem *item);

    bool m_montando = false;
    bool m_montada = false;
};
