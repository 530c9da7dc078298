#pragma once

#include "registers/relations/TDM_UM9.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

/// The table relations screen: one tab per kind of record (extra-budget
/// revenue, extra-budget expense, budget revenue deductions, and the budget
/// revenue of a hidden menu item); the main window shows the one of its
/// menu item and sets the title `pNome`. F2 relates the current record to a
/// court code, F3 sets a revenue record's retention type, a click flips a
/// record's export mark; "Filtrar" lists one entity's records; "&Salvar"
/// writes the tab's changes, "&Voltar" drops them.
class TFM9 : public QDialog {
    Q_OBJECT
public:
    explicit TFM9(QWidget *parent = nullptr);
    ~TFM9() override;

    TDM_UM9 &dados() { return *m_dm; }
    /// Shows only the tab of `aba` under its title, as the main window does for a menu item.
    void MostraAba(AbaRelacao aba);
    /// The grid of a tab.
    QTableView *Grade(AbaRelacao aba) const { return m_grades.at(aba); }

    QLabel *pNome = nullptr;
    QComboBox *CboEnt = nullptr;
    QPushButton *BitAplicar = nullptr;
    QTabWidget *Folhas = nullptr;
    QLabel *lblCorrigido = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancelar = nullptr;
    QPushButton *btnAjuda = nullptr;
    QPushButton *btnClassificar = nullptr;

    void reject() override;

private:
    QWidget *montaTopo();
    void montaAba(AbaRelacao aba, const QStringList &colunas, const QStringList &titulos);
    void montaBotoesMarcacao(AbaRelacao aba, QWidget &pagina);
    AbaRelacao abaMostrada() const;
    /// Opens the records of the tab the screen shows.
    void abreAbaMostrada();
    void executa(const std::function<void()> &passo);

    std::unique_ptr<TDM_UM9> m_dm;
    std::map<AbaRelacao, QTableView *> m_grades;
    std::map<AbaRelacao, QWidget *> m_paginas;
};
