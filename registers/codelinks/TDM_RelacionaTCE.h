#pragma once

#include "core/db/ProvedorConexao.h"
#include "platform/data/DataSet.h"
#include "registers/codelinks/DefinicaoRelacionaTCE.h"
#include "registers/courttables/ConsultaTabelaTCE.h"
#include "registers/frame/GravacaoCadastro.h"

class QWidget;

/// The data module of a register that relates the database's own codes to a
/// court table's codes (resource sources, programmes): the register's rows in
/// `cds` on the shared connection, the court table for look-ups and colours,
/// the pick list on F2, save and cancel through the shared transaction.
class TDM_RelacionaTCE {
public:
    explicit TDM_RelacionaTCE(const DefinicaoRelacionaTCE &definicao);
    TDM_RelacionaTCE(const TDM_RelacionaTCE &) = delete;
    TDM_RelacionaTCE &operator=(const TDM_RelacionaTCE &) = delete;

    const DefinicaoRelacionaTCE &definicao;
    data::DataSet cds;
    ConsultaTabelaTCE tabelaTCE;

    /// Reopens the register on its first row and reads the court table when its file is there.
    void _Show();
    /// The frame's save; true when it committed.
    bool _Salvar();
    /// Discards every pending change and rolls back; the register is closed.
    void _Cancelar();
    /// F2: the court pick list for the current row; the chosen code is posted
    /// (written on save). `pai` owns the list while it is shown.
    void _AbrirLista(QWidget *pai);

    /// The court code of the current row, as text.
    QString CodigoAtual() const;

    /// Whether a court code fits its column; a longer one is refused with a
    /// message rather than cut, whichever way it came (typed or chosen).
    bool AceitaCodigo(const QString &codigo) const;

private:

    ProvedorConexao m_provedor;
    GravacaoCadastro m_gravacao;
};
