#pragma once

#include "registers/codelinks/TDM_RelacionaTCE.h"

#include <QDialog>
#include <memory>

class ModeloRelacionaTCE;
class PainelDescricaoTCE;
class QPushButton;
class QTableView;

/// The screen of a register that relates the database's own codes to a court
/// table (resource sources, programmes): the title, the grid with the court
/// code first (typed, or chosen with F2 from the court pick list), the
/// "TCE-PB: " panel, the hints and "&Salvar" / "&Voltar". "&Voltar" and
/// closing the window discard what was not saved.
class FormRelacionaTCE : public QDialog {
    Q_OBJECT
public:
    FormRelacionaTCE(const DefinicaoRelacionaTCE &definicao, QWidget *parent = nullptr);
    ~FormRelacionaTCE() override;

    TDM_RelacionaTCE &dados() { return *m_dm; }
    QTableView *grade = nullptr;
    PainelDescricaoTCE *painelTCE = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnVoltar = nullptr;
    QPushButton *btnAjuda = nullptr;

    void reject() override;

private:
    void montaTela();
    void ligaGrade();

    std::unique_ptr<TDM_RelacionaTCE> m_dm;
    ModeloRelacionaTCE *m_modelo = nullptr;
};
