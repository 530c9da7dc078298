#pragma once

#include "registers/maintenance/TDM_ContaCorrentePI.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableView;
class TEvDateEdit;

/// The bank-account reference tool: the accounts of the chosen entity with
/// their export date, typed in the grid or given to all with "Alterar
/// Todas"; "&Salvar" writes, "&Voltar" discards and closes.
class TfrmContaCorrentePI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(QWidget *parent = nullptr);
    ~TfrmContaCorrentePI() override;

    TDM_ContaCorrentePI &dados() { return m_dm; }

    TEvDateEdit *EvDateEdit1 = nullptr;
    QComboBox *CBOENT = nullptr;
    QPushButton *BITAPLICAR = nullptr;
    QTableView *wwDbGrid1 = nullptr;
    QPushButton *BitAlterar = nullptr;
    QPushButton *bitok = nullptr;
    QPushButton *bitcancelar = nullptr;
    QPushButton *btnAjuda = nullptr;

    void reject() override;


private:
    /// Reads the data when the screen is first shown.
    void primeiraExibicao();
    QWidget *montaEntidade();
    QWidget *montaReferencia();
    void ligaGrade();

    TDM_ContaCorrentePI m_dm;
};
