#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"
#include "registers/frame/GravacaoCadastro.h"

#include <QStringList>

/// The data module of the budget-unit register: the units in use in the
/// exercise year in `cdsUnidade`, with the court's unit code, type,
/// secretary and normative act typed in the screen's edit panel.
class TDM_SagresUnidade {
public:
    TDM_SagresUnidade();
    TDM_SagresUnidade(const TDM_SagresUnidade &) = delete;
    TDM_SagresUnidade &operator=(const TDM_SagresUnidade &) = delete;

    /// The units in use: those of the year's appropriations, those recorded
    /// as a commitment's former unit and those of commitments still to be
    /// paid on 1 January; the date is bound, the codes never leave the database.
    static const QString SqlUnidades;
    /// The unit types, in the order of the type box (the whole text is
    /// stored; the file generation reads its first character).
    static const QStringList TiposUnidade;
    /// The kinds of normative act.
    static const QStringList InstrumentosNormativos;

    data::DataSet cdsUnidade;

    /// Opens the units of the exercise year on the first row; with no year or
    /// no unit in use it says so and leaves the register closed. True when
    /// there are units to edit.
    bool _Show();
    /// The frame's save (nothing is said when it commits); true when committed.
    bool _Salvar();
    /// Discards every pending change and rolls back.
    void _Cancelar();

private:
    ProvedorConexao m_provedor;
    GravacaoCadastro m_gravacao;
};
