#pragma once

#include "registers/payroll/TDM_TipoFolha.h"

#include <QDialog>
#include <memory>

class EditDados;
class QPushButton;
class QTableView;
class TEvDBDateEdit;

/// The payroll grouping register: the list of grouping codes and an edit
/// panel for one; "&Inserir", "&Alterar" (or a double click) and
/// "&Excluir" change it, "&Ok" saves, "&Cancelar" discards.
class TFrmTipoFolha : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTipoFolha(QWidget *parent = nullptr);
    ~TFrmTipoFolha() override;

    TDM_TipoFolha &dados() { return *m_dm; }

    QPushButton *BitInserir = nullptr;
    QPushButton *BitAlterar = nullptr;
    QPushButton *BitExcluir = nullptr;
    QPushButton *BitOk = nullptr;
    QPushButton *BitCancelar = nullptr;
    QPushButton *BitSair = nullptr;
    EditDados *DbEdit1 = nullptr;
    EditDados *DBEdit3 = nullptr;
    TEvDBDateEdit *EvDBDateEdit1 = nullptr;
    QTableView *DbGrid1 = nullptr;

    void Inserir();
    void Alterar();
    void Excluir();
    void Ok();
    void Cancelar();
    /// "&Voltar" and closing: what was not saved is discarded.
    void reject() override;


private:
    /// Reads the data when the screen is first shown.
    void primeiraExibicao();
    QWidget *montaPainel();
    void montaBotoes(QLayout &layout);
    void ligaGrade();
    void fimDaGravacao(TDM_TipoFolha::Gravacao gravacao);
    void acertaCodigo();

    std::unique_ptr<TDM_TipoFolha> m_dm;
};
