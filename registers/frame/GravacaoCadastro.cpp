/*
 * Saves or discards a register's client dataset inside an explicit transaction. The reconcile
 * handler set in the constructor counts refusals while Salvar applies the change log, and Salvar
 * reads that count to choose commit or rollback.
 */
#include "registers/frame/GravacaoCadastro.h"

#include "core/db/ControleTransacao.h"
#include "core/helpers/Mensagem.h"
#include "core/db/TConexao.h"
#include "core/db/TrataErroBanco.h"
#include "platform/data/DataSet.h"

namespace {

bool editando(const data::DataSet &cds)
{
    return cds.state() == data::DataSetState::Edit || cds.state() == data::DataSetState::Insert;
}

} // namespace

GravacaoCadastro::GravacaoCadastro(data::DataSet &cds, TConexao &conexao, ControleTransacao &transacao,
                                   Reconciliacao modo)
    : m_cds(cds), m_conexao(conexao), m_transacao(transacao), m_modo(modo)
{
    // Runs once for each refused change during applyUpdates. Only the first message is kept, and
    // the mode decides whether the change is skipped, a refused delete is undone, or the change is
    // left to be corrected.
    m_cds.onReconcileError = [this](data::ReconcileContext &contexto) {
        if (++m_recusas == 1)
            m_primeiraRecusa = contexto.message();
        if (m_modo == Reconciliacao::Pula)
            return data::ReconcileAction::Skip;
        return contexto.updateKind() == data::UpdateKind::Delete ? data::ReconcileAction::Cancel
                                                                 : data::ReconcileAction::Correct;
    };
}

bool GravacaoCadastro::Salvar()
{
    // A pending edit is posted first so that it enters the change log applyUpdates sends.
    if (editando(m_cds))
        m_cds.post();
    // The counters are reset before applying, so Recusas reports only on this save.
    m_recusas = 0;
    m_primeiraRecusa.clear();
    m_transacao.Transacao(QStringLiteral("BEGIN"));
    try {
        if (m_cds.changeCount() > 0)
            m_cds.applyUpdates(-1, *m_conexao.TransacaoAtiva());
    } catch (...) {
        // Any exception leaves the transaction rolled back before it reaches the caller.
        m_transacao.Transacao(QStringLiteral("ROLLBACK"));
        throw;
    }
    if (m_recusas > 0) {
        m_transacao.Transacao(QStringLiteral("ROLLBACK"));
        TrataErroBanco(m_primeiraRecusa);
        return false;
    }
    m_transacao.Transacao(QStringLiteral("COMMIT"));
    if (mostraSucesso)
        Mensagem(QStringLiteral("Informações Salvas Com Sucesso!"));
    return true;
}

void GravacaoCadastro::Cancelar()
{
    if (editando(m_cds))
        m_cds.cancel();
    if (m_cds.changeCount() > 0)
        m_cds.cancelUpdates();
    m_transacao.Transacao(QStringLiteral("ROLLBACK"));
}

void PostErroParaTrataErroBanco(data::DataSet &cds)
{
    cds.onPostError = [](data::DataSet &, const data::DatabaseError &erro) {
        TrataErroBanco(erro.message());
        // Abort ends the post without a further message, and the row stays in edit.
        return data::DataAction::Abort;
    };
}

void RecusaInsercao(data::DataSet &cds)
{
    cds.beforeInsert = [](data::DataSet &) { throw data::Abort(); };
}
