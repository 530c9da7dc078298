#pragma once

#include "registers/maintenance/TDM_Acerto.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

/// The reference-month tool: one box each for a programme, an action and a
/// budget unit, with the code (typed or searched), the month and "Executar".
class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(QWidget *parent = nullptr);

    /// The controls of one box, in the order of CaixasAcerto().
    struct Caixa {
        QLineEdit *codigo = nullptr;
        QPushButton *consulta = nullptr;
        QComboBox *referencia = nullptr;
        QPushButton *executar = nullptr;
    };
    std::vector<Caixa> caixas;
    QPushButton *bitbtn3 = nullptr; ///< "&Voltar"
    QPushButton *btnAjuda = nullptr;

    TDM_Acerto &dados() { return m_dm; }
    /// "Executar" of box `indice`.
    void Executar(int indice);
    /// The search button of box `indice`.
    void Consultar(int indice);


private:
    /// Reads the data when the screen is first shown.
    void primeiraExibicao();
    QWidget *montaCaixa(const CaixaAcerto &definicao, int indice);

    TDM_Acerto m_dm;
};
