#pragma once

#include "core/dates/EvFieldDataLink.h"
#include "registers/authorisers/Tdm_AgPoliticoOrdenador.h"

#include <QDialog>
#include <memory>

class EditDados;
class QLabel;
class QPushButton;
class QTableView;
class TEvDBDateEdit;

/// The expense-authoriser register: the edit panel (CPF, entity with its
/// search, name, term), the copy to every entity and the list of every
/// entity's authorisers, with "&Inserir", "&Alterar", "&Excluir",
/// "&Excluir Todos", "&Ok", "&Cancelar" and "&Voltar". Each input is checked
/// as the user leaves it.
class TFrmAgPoliticoOrdenador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(QWidget *parent = nullptr);
    ~TFrmAgPoliticoOrdenador() override;

    Tdm_AgPoliticoOrdenador &dados() { return *m_dm; }

    QPushButton *BitInserir = nullptr;
    QPushButton *BitAlterar = nullptr;
    QPushButton *BitExcluir = nullptr;
    QPushButton *BitExcluirTodos = nullptr;
    QPushButton *BitOk = nullptr;
    QPushButton *BitCancelar = nullptr;
    QPushButton *BitSair = nullptr;
    EditDados *DbEdit1 = nullptr;
    EditDados *Dbedit2 = nullptr;
    EditDados *DbEdit3 = nullptr;
    TEvDBDateEdit *EvDBDateEdit1 = nullptr;
    TEvDBDateEdit *EvDBDateEdit2 = nullptr;
    QPushButton *BtnPasta1 = nullptr;
    QPushButton *BtnPasta2 = nullptr;
    QTableView *DbGrid1 = nullptr;
    QLabel *lblEntidade = nullptr;

    /// Browse mode (false) or edit mode (true) of the whole screen.
    void mudaModo(bool edicao);

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *montaPainel();
    QWidget *montaLista();
    void montaBotoes();
    void ligaBotoes();
    void preencheTela();
    void validaAoSair(QObject *controle);

    std::unique_ptr<Tdm_AgPoliticoOrdenador> m_dm;
    EvFieldDataLink m_linkDescricao;
    bool m_validando = false;
};
