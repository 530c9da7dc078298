#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"
#include "registers/frame/GravacaoCadastro.h"

#include <QDate>
#include <QStringList>

/// The data module of the bank-account reference tool: the accounts
/// (`DESCON`) of one entity or of all, whose month of export to the court
/// (`DT_INSERIR`) is changed in the grid and written on save. An account is
/// written by its number and its entity, so the same number in another
/// entity is left alone.
class TDM_ContaCorrentePI {
public:
    TDM_ContaCorrentePI();
    TDM_ContaCorrentePI(const TDM_ContaCorrentePI &) = delete;
    TDM_ContaCorrentePI &operator=(const TDM_ContaCorrentePI &) = delete;

    data::DataSet cds;

    /// The entity list ("00 - CONSOLIDADO" first, then "NN - name") and
    /// every account read again.
    QStringList _CarregarCombo();
    /// Lists the accounts of the entity of the item `entidade` ("00": all).
    void _Aplicar(const QString &entidade);
    /// Gives every listed account the date `data` (written on save); an
    /// invalid date is refused with a message. False when refused.
    bool _Alterar(const QDate &data);
    /// The frame's save; true when committed.
    bool _Gravar();
    /// Discards every pending change, rolls back and closes the accounts.
    void _Cancelar();

private:
    void abre(int empresa);

    ProvedorConexao m_provedor;
    GravacaoCadastro m_gravacao;
};
