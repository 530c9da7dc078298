#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"

#include <QDialog>
#include <memory>

class ModeloGradePesquisa;
class QPushButton;
class QTableView;

/// The entity pick list ("Pesquisa de Empresas"): every row of TABEMPRESA by
/// name. On OK (result 1) the caller reads EMPRESA, NOME and CODAUDESP from
/// the current row of cdsLocEmpresa; "Voltar" and Esc give 2.
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    /// The list reads on the database module's connection.
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr);
    /// The list reads on `conexao`, which must outlive the window.
    explicit TFrmPesquisaEmpresa(TConexao &conexao, QWidget *parent = nullptr);
    ~TFrmPesquisaEmpresa() override;

    void reject() override { done(2); }

    static const QString SqlLocEmpresa;

private:
    ProvedorConexao m_provider; // before the dataset, which reads through it

public:
    data::DataSet cdsLocEmpresa;
    QTableView *DBGrid1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnVoltar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<ModeloGradePesquisa> m_modelo;
};
