#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"
#include "registers/frame/GravacaoCadastro.h"

#include <QString>

/// The data module of the payroll grouping register: the court's grouping
/// codes (`TCEPB_TIPOFOLHA`) the liquidations refer to.
class TDM_TipoFolha {
public:
    TDM_TipoFolha();
    TDM_TipoFolha(const TDM_TipoFolha &) = delete;
    TDM_TipoFolha &operator=(const TDM_TipoFolha &) = delete;

    /// How "&Ok" ended.
    enum class Gravacao {
        Gravada,        ///< committed and the list read again
        CodigoVazio,    ///< said so; the code input is to get the focus
        DescricaoVazia, ///< said so; the description input is to get the focus
        Recusada        ///< the database refused it: reported, rolled back, the row still pending
    };

    /// The code as it is stored: its first 10 characters, zeros on the left;
    /// an empty code stays empty.
    static QString CodigoGravado(const QString &digitado);

    data::DataSet cds;

    /// Reads the list again.
    void Abre();
    /// A new row at the end of the list read again.
    void _Inserir();
    /// The current row into edit state; false on an empty list.
    bool _Alterar();
    /// Deletes the current row and saves at once; nothing on an empty list.
    Gravacao _Excluir();
    /// Checks the row being edited (`codigo` and `descricao` as typed, trimmed),
    /// posts it and writes every pending change in one transaction.
    Gravacao _Gravar(const QString &codigo, const QString &descricao);
    /// Discards every pending change and rolls back.
    void _Cancelar();

private:
    ProvedorConexao m_provedor;
    GravacaoCadastro m_gravacao;
};
