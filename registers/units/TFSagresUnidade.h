#pragma once

#include "registers/units/TDM_SagresUnidade.h"

#include <QDialog>
#include <memory>

class ComboDados;
class EditDados;
class QLabel;
class QPushButton;
class QTableView;

/// The budget-unit register: the units in use with their court data; a
/// double click on the grid opens the edit panel, "&Salvar" writes the
/// changes in one transaction, "&Cancelar" discards them, "&Voltar" closes.
class TFSagresUnidade : public QDialog {
    Q_OBJECT
public:
    explicit TFSagresUnidade(QWidget *parent = nullptr);
    ~TFSagresUnidade() override;

    TDM_SagresUnidade &dados() { return *m_dm; }
    /// Whether the grid paints the cell of `campo` in the row as missing data.
    bool celulaAusente(int row, const QString &campo) const;

    QLabel *lblCodlo = nullptr;
    QLabel *lblNome = nullptr;
    EditDados *edCodaudesp = nullptr;
    ComboDados *cbTipo = nullptr;
    ComboDados *cbAto = nullptr;
    EditDados *edSecretario = nullptr;
    EditDados *edCpf = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BitOk = nullptr;
    QPushButton *BitCancelar = nullptr;
    QPushButton *BitSair = nullptr;

    /// The grid's double click: the edit panel opens on the current row.
    void Editar();
    void Salvar();
    void Cancelar();


private:
    /// Reads the data when the screen is first shown.
    void primeiraExibicao();
    QWidget *montaPainel();
    void ligaGrade();
    void mostraLinha();
    void consulta();

    std::unique_ptr<TDM_SagresUnidade> m_dm;
};
