#pragma once

#include <QDialog>
#include <memory>

class ModeloGradePesquisa;
class QLineEdit;
class QPushButton;
class QTableView;
class TDM_Consulta;

class TConexao;

/// The generic search ("Cosulta ..."): the caller sets the base SELECT
/// (_FILTRO) and the condition texts put before the code and description
/// patterns (_CODIGO, _DESCRICAO), then shows it; every row is listed until
/// "Pesquisar" filters by what was typed in the two edits. On OK (result 1)
/// the caller reads the current row of the data module's dataset (Dm->cds).
class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    /// The search reads on the database module's connection.
    explicit TfrmCosulta(QWidget *parent = nullptr);
    /// The search reads on `conexao`, which must outlive the window.
    explicit TfrmCosulta(TConexao &conexao, QWidget *parent = nullptr);
    ~TfrmCosulta() override;

    void reject() override { done(2); }

    QString _FILTRO;
    QString _CODIGO;
    QString _DESCRICAO;

    std::unique_ptr<TDM_Consulta> Dm;
    QLineEdit *EdCodigo = nullptr;
    QLineEdit *EdDescricao = nullptr;
    QPushButton *BitProcurar = nullptr;
    QTableView *DbGrid1 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    /// Sizes the columns to what the search found.
    void ajustaColunas();

    std::unique_ptr<ModeloGradePesquisa> m_modelo;
};
