#pragma once

#include "registers/entities/TDM_SagreEntidade.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTableView;

/// The entity register: each accounting entity with its court managing-unit
/// code, typed in the grid; "&OK" saves, "&Voltar" closes without saving.
class TFSagreEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget *parent = nullptr);
    ~TFSagreEntidade() override;

    QTableView *DBGRID1 = nullptr;
    QPushButton *BrnOk = nullptr;
    QPushButton *BtnCancelar = nullptr;
    QPushButton *btnAjuda = nullptr;

private:
    void montaTela();

    std::unique_ptr<TDM_SagreEntidade> m_dm;
};
