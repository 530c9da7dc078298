#pragma once

#include "core/db/ControleTransacao.h"
#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"
#include "registers/frame/GravacaoCadastro.h"

#include <QDate>
#include <QStringList>

class QWidget;

/// The data module of the expense-authoriser register (`TCEPB_ORDENADOR`):
/// who authorised the expenses of each accounting entity, and from when to
/// when. The rows are read and written on the shared connection under a
/// transaction handle of the module's own. The module drives its screen only
/// through `Tela` (focus, texts, button presses).
class Tdm_AgPoliticoOrdenador {
public:
    /// The screen's controls the module reads or drives, filled by the form.
    struct TTela {
        QWidget *BitInserir = nullptr;
        QWidget *BitAlterar = nullptr;
        QWidget *BitExcluir = nullptr;
        QWidget *BitExcluirTodos = nullptr;
        QWidget *BitOk = nullptr;
        QWidget *BitCancelar = nullptr;
        QWidget *BitSair = nullptr;
        QWidget *DbEdit1 = nullptr; ///< CPF
        QWidget *Dbedit2 = nullptr; ///< entity
        QWidget *DbEdit3 = nullptr; ///< name
        QWidget *EvDBDateEdit1 = nullptr;
        QWidget *EvDBDateEdit2 = nullptr;
        QWidget *BtnPasta1 = nullptr; ///< entity search
        QWidget *BtnPasta2 = nullptr; ///< copy to every entity
        QWidget *DbGrid1 = nullptr;
    };

    Tdm_AgPoliticoOrdenador();
    Tdm_AgPoliticoOrdenador(const Tdm_AgPoliticoOrdenador &) = delete;
    Tdm_AgPoliticoOrdenador &operator=(const Tdm_AgPoliticoOrdenador &) = delete;

    TTela Tela;
    data::DataSet cdsOrdenador;

    /// Opens the register when it is not open.
    void _Show();
    /// A new row, focus on the CPF.
    void Inserir();
    /// Edits the current row (when there is one), focus on the CPF.
    void Alterar();
    /// Writes the pending changes in one transaction and reopens the list on
    /// the same row. A refused change rolls the whole save back, is shown,
    /// and stays pending to be corrected: false then.
    bool Gravar();
    /// Drops the edit and every pending change.
    void Cancelar();
    /// Deletes the current row at once; a refused delete puts the row back.
    void Excluir();
    /// Deletes every authoriser of every entity, once the user confirms.
    void Excluir_todos();
    /// The managing-entity search: the chosen entity goes into the row.
    void Pesquisa_entidade(QWidget *pai);
    /// Registers the authoriser for every accounting entity, once the user
    /// confirms, in one transaction. An entity that already has this CPF is
    /// left as it is and named afterwards; any other failure writes nothing
    /// and is shown. Returns the entities written.
    QStringList Replicar_Ordenador(const QString &CPF, const QString &NOME, const QDate &DATAINI,
                                   const QDate &DATAFIM);

    /// Leaving the CPF: true when it is a CPF with valid check digits.
    bool Valida_cpf(const QString &cpf_informado);
    /// Leaving the entity: looks the typed number up and fills in the entity
    /// and its name, or empties both. An empty text is not checked.
    bool Valida_entidade(const QString &entidade);
    /// Leaving the name: it may not be empty.
    bool Valida_nome(const QString &nome);

    /// The register's list query.
    static const QString sqlORDENADOR;

private:
    /// Drives a control of `Tela`: "FOCO" gives it the focus, "CLICK" presses it.
    void Comando(const QString &acao, QWidget *controle);
    void Transacao(const QString &palavra);
    void editaLinha();
    void defineEntidade(const fb::Value &empresa, const fb::Value &nome);
    QStringList entidades();
    bool jaCadastrado(const QString &cpf, const QString &unidade);

    ProvedorConexao m_provedor;
    ControleTransacao m_transacao;
    GravacaoCadastro m_gravacao;
};
