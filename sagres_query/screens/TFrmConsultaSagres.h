#pragma once

#include "sagres_query/screens/TDM_ConsultaBaseSAGRES.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

/// The door to the web query: the seventeen listings as a radio group.
/// Choosing one opens that listing modally over the dialog, marks the item
/// yellow and clears the choice, so the same item can be chosen again.
class TFrmConsultaSagres : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaSagres(QWidget *parent = nullptr);

    TDM_ConsultaBaseSAGRES &Modulo() { return m_modulo; }

    QGroupBox *RgOpcoes = nullptr;
    std::vector<QRadioButton *> Itens;
    QPushButton *BitSair = nullptr;

    /// A click on the item `indice`.
    void RgOpcoesClick(int indice);

private:
    TDM_ConsultaBaseSAGRES m_modulo;
    QButtonGroup *m_grupo = nullptr;
};
