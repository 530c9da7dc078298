#pragma once

#include "registers/frame/GravacaoCadastro.h"

#include <QDate>

/// The data module of the entity register: the database module's entity
/// dataset `dm->cdsempresa`, whose court managing-unit code (`CODAUDESP`) is
/// typed in the grid, and the save that lifts the entity's lock dates while
/// it writes.
class TDM_SagreEntidade {
public:
    TDM_SagreEntidade();

    /// Reopens the entities on the first row; only the court code is editable.
    void _Show();
    /// The save, for the entity of the current row: its lock dates (`TRAVA`,
    /// `TRAVADIARIO`) are lifted, the grid's changes applied in one
    /// transaction, and the dates put back whatever became of the save, even
    /// when it threw. True when the changes were committed.
    bool _Trava_diario();

private:
    struct Travas {
        QDate trava;
        QDate travaDiario;
    };
    Travas leTravas(const QString &empresa) const;
    void restauraTravas(const QString &empresa, const Travas &travas) const;

    GravacaoCadastro m_gravacao;
};
