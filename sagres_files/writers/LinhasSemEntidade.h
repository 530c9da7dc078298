#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

// A journal line without an entity (UG empty, or an entity missing from
// TABEMPRESA) belongs to no unit's file. A consolidated run rejects it with
// the other lines it reads; a unit's run names it too, in the run of the unit
// whose entry shares its event (kind, date, event, key and reversal mark, what
// makes one entry of the numbering), or in every unit's run when no entity's
// line shares it: it could be any unit's. An entry of the run's entities whose
// event has such a line is rejected whole, never sent without that line.

class LinhasSemEntidade {
public:
    /// Reads the period's lines without an entity and the entries sharing
    /// their events; nothing in a consolidated run. The run keeps what was
    /// read (LeDaExecucao).
    void Le(TDM_GeraArquivoTXT &modulo);

    /// What the run read last, or a read of its own when it has none. The
    /// journal reads right after its numbering, and the entry file takes
    /// that: both files of a run reject the same entries, and the period's
    /// lines are scanned once for them.
    void LeDaExecucao(TDM_GeraArquivoTXT &modulo);

    /// Whether the row, rejected by the query for want of an entity, is named
    /// by another unit's run instead (the unit of its entry). A line the read
    /// did not see (it lost its entity since) is named here: whose entry it
    /// belongs to is not known, and no other run may name it.
    bool DeOutraUnidade(const LinhaConsulta &linha) const;

    /// The check rejecting each row of an entry of the run's entities whose
    /// event has a line without an entity, naming that line.
    static VerificacaoLinha EntradaIncompleta(std::shared_ptr<const LinhasSemEntidade> linhas);

private:
    void leDoBanco(TDM_GeraArquivoTXT &modulo);

    /// A unit's run: the lines without an entity are shared out among the units.
    bool m_unidade = false;
    /// The entry numbers of the lines without an entity the read saw, and of
    /// those among them this run names.
    QSet<qint64> m_vistas;
    QSet<qint64> m_nomeadas;
    /// Per entry number of the run's entities, its event's lines without an
    /// entity ("LINHA 12 (SEQ. SAGRES: 3)").
    QHash<qint64, QStringList> m_incompletas;
    /// The first of those lines, naming the entry's rejected row.
    QHash<qint64, qint64> m_primeira;
};
