#pragma once

#include "registers/subelements/TDM_RelacionarCATEC.h"

#include <QDialog>
#include <memory>

class QAction;
class QPushButton;
class QTableView;

/// The expense sub-element register: the categories the commitments use,
/// each with its court sub-element, typed in the grid or chosen from the
/// court's list (F2 or a double click); the grid's menu clears a code;
/// "Classificação Automática" fills the codes the court table settles;
/// "&Salvar" writes them all, "Cancelar" closes without writing.
class TFrmRelacionarCATEC : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionarCATEC(QWidget *parent = nullptr);
    ~TFrmRelacionarCATEC() override;

    TDM_RelacionarCATEC &dados() { return *m_dm; }
    QTableView *DBGrid1 = nullptr;
    QAction *LimparCategoria = nullptr;
    QPushButton *btnAjuda = nullptr;
    QPushButton *btnClassificar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void reject() override;

private:
    void montaTela();
    void ligaGrade();
    /// Runs a data-module step and repaints the grid.
    void executa(void (TDM_RelacionarCATEC::*passo)());

    std::unique_ptr<TDM_RelacionarCATEC> m_dm;
};
