#pragma once

#include "registers/maintenance/TDM_Destravar.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

/// The unlock tool: the day to unlock (today, one or two days before) and
/// "&Destravar".
class TDestravarRegistros : public QDialog {
    Q_OBJECT
public:
    explicit TDestravarRegistros(QWidget *parent = nullptr);

    QButtonGroup *RgDestravar = nullptr;
    QPushButton *BtnDestravar = nullptr;
    QPushButton *BtnCancel = nullptr;

    TDM_Destravar &dados() { return m_dm; }

private:
    TDM_Destravar m_dm;
};
