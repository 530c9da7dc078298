#pragma once

#include <QDialog>
#include <QStringList>

class DelegadoGradeCadastro;
class ModeloGradePesquisa;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace data {
class DataSet;
}

/// What the court pick lists share: the title panel `pNome`, the code and
/// description edits with their "Pesquisa" button, the grid in the frame's
/// palette (read-only), the status label `lblStatus` and the buttons
/// "&OK" (result 1), "&Voltar" (result 2) and "Ajuda". A double click or
/// Enter in the grid presses "&OK"; Enter in an edit runs the search; arrow
/// down in the description edit moves to the grid. Each list gives its
/// search, its close check and its help.
class FormListaTCE : public QDialog {
    Q_OBJECT
public:
    QLabel *pNome = nullptr;
    QLabel *lblStatus = nullptr;
    QLineEdit *edCodigo = nullptr;
    QLineEdit *edPesquisa = nullptr;
    QPushButton *btnPesquisa = nullptr;
    QTableView *grade = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnVoltar = nullptr;
    QPushButton *btnAjuda = nullptr;

    /// Closes only when the list allows it (podeFechar), whatever the button.
    void done(int resultado) override;
    void reject() override { done(2); }

protected:
    explicit FormListaTCE(QWidget *parent);
    /// Shows `dados`, the list's dataset (owned by the list's data module or
    /// the form, made after this base), in the grid: `colunas` its fields
    /// shown, in order. Called once by each list's constructor.
    void ligaDados(data::DataSet &dados, const QStringList &colunas);

    /// Runs the search with the trimmed texts of the two edits.
    virtual void pesquisar() = 0;
    /// Runs once when the form is first shown (the lists search there).
    virtual void aoMostrar() { pesquisar(); }
    virtual bool podeFechar() { return true; }
    /// The help button: the lists have no topic and say how to install the tables.
    virtual void mostraAjuda();
    /// Whether arrow down in `edit` moves to the grid.
    virtual bool descePelaSeta(const QLineEdit *edit) const { return edit == edPesquisa; }

    QString codigoDigitado() const;
    QString descricaoDigitada() const;
    /// Hides the search row (lists without a search).
    void semPesquisa();

    ModeloGradePesquisa *modelo = nullptr;
    DelegadoGradeCadastro *delegado = nullptr;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    bool m_mostrado = false;
    QWidget *m_linhaPesquisa = nullptr;
};
