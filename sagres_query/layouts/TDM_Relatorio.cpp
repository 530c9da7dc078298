/*
 * Keeps one dataset over the RB_RELATORIOS rows of a screen's report, filtered by the upper-cased
 * form and component that PreencheRelatorios stores, and sends every write through aplica. Reads
 * first place the cursor on a row by CODIGO and then read its fields; exigeLivre refuses rows
 * whose CHAVE_CORVANTI is set. aplica runs the edit, posts it and applies it inside the shared
 * transaction, then commits or rolls back and reopens the query, so the cached rows follow the
 * database after each write. The reconcile handler and the catch block both write m_recusa, and
 * that field decides whether the write counts as stored.
 */
#include "sagres_query/layouts/TDM_Relatorio.h"

#include "core/db/ControleTransacao.h"
#include "core/db/TConexao.h"
#include "core/db/TrataErroBanco.h"
#include "core/helpers/Mensagem.h"
#include "sagres_query/layouts/ErroLayout.h"
#include "sagres_query/layouts/NomesLayout.h"

#include <QDateTime>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// FORM and REPORT are bound in reabre; PASTA = 0 keeps the rows to folder 0.
const QString sqlItem = u"SELECT * FROM RB_RELATORIOS\n"
                        u"WHERE \n"
                        u"PASTA = 0 \n"
                        u"AND FORMULARIO =:FORM\n"
                        u"AND COMPONENTE =:REPORT"_s;

// Counts active triggers of type 1 (before insert) on the table.
const QString sqlGatilho = u"SELECT COUNT(*) AS N FROM RDB$TRIGGERS "
                           u"WHERE RDB$RELATION_NAME = 'RB_RELATORIOS' AND RDB$TRIGGER_TYPE = 1 "
                           u"AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"_s;

bool editando(const data::DataSet &cds)
{
    return cds.state() == data::DataSetState::Edit || cds.state() == data::DataSetState::Insert;
}

} // namespace

TDM_Relatorio::TDM_Relatorio(TConexao &conexao, ControleTransacao &transacao)
    : m_conexao(conexao), m_transacao(transacao), m_provItem(conexao, sqlItem)
{
    m_provItem.setUpdateTableName(u"RB_RELATORIOS"_s);
    cdsItem.setProvider(&m_provItem);
    // Keeps only the first refusal of an apply and skips the row, so aplica finds m_recusa set and
    // rolls back.
    cdsItem.onReconcileError = [this](data::ReconcileContext &contexto) {
        if (m_recusa.isEmpty())
            m_recusa = contexto.message();
        return data::ReconcileAction::Skip;
    };
    // Defaults for the row Inclui appends: CODIGO 0 for the database trigger to number, and
    // MODIFICADO as the current moment in days.
    cdsItem.onNewRecord = [](data::DataSet &cds) {
        cds.fieldByName(u"CODIGO"_s).setAsInteger(0);
        cds.fieldByName(u"PASTA"_s).setAsInteger(0);
        cds.fieldByName(u"TIPO"_s).setAsInteger(1);
        cds.fieldByName(u"MODIFICADO"_s).setAsFloat(DiaDaDataHora(QDateTime::currentDateTime()));
    };
}

void TDM_Relatorio::VerificaGerador()
{
    ProvedorConexao provedor(m_conexao, sqlGatilho);
    data::DataSet gatilhos;
    gatilhos.setProvider(&provedor);
    gatilhos.open();
    // A count of 0 means no active before-insert trigger, so new rows would get no key.
    if (gatilhos.fieldByName(u"N"_s).asInteger() == 0)
        throw ErroLayout(u"A tabela RB_RELATORIOS não tem o gatilho que numera os relatórios novos "
                         u"(CODIGO). Sem ele não é possível incluir layouts; procure o suporte."_s);
}

void TDM_Relatorio::PreencheRelatorios(const QString &formulario, const QString &componente)
{
    // Upper-cased once here, so every reopen binds the same values.
    m_formulario = formulario.toUpper();
    m_componente = componente.toUpper();
    reabre();
}

void TDM_Relatorio::reabre()
{
    // Closed first so that the new parameter values take effect on open.
    cdsItem.close();
    cdsItem.params().setValue(u"FORM"_s, fb::Value(m_formulario));
    cdsItem.params().setValue(u"REPORT"_s, fb::Value(m_componente));
    cdsItem.open();
}

std::vector<ItemRelatorio> TDM_Relatorio::Itens()
{
    std::vector<ItemRelatorio> itens;
    for (cdsItem.first(); !cdsItem.eof(); cdsItem.next()) {
        // A null MODIFICADO shows as an empty date instead of 30/12/1899.
        const bool marcado = !cdsItem.fieldByName(u"MODIFICADO"_s).isNull();
        itens.push_back({int(cdsItem.fieldByName(u"CODIGO"_s).asInteger()), cdsItem.fieldByName(u"NOME"_s).asString(),
                         marcado ? FormataModificado(cdsItem.fieldByName(u"MODIFICADO"_s).asFloat()) : QString(),
                         cdsItem.fieldByName(u"PADRAO"_s).asString(),
                         !cdsItem.fieldByName(u"CHAVE_CORVANTI"_s).isNull()});
    }
    // Sorting in memory by name, then by key, gives two layouts of the same name a fixed order.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemRelatorio &a, const ItemRelatorio &b) {
        return a.nome != b.nome ? a.nome < b.nome : a.codigo < b.codigo;
    });
    return itens;
}

void TDM_Relatorio::vaiPara(int codigo)
{
    // Places the cursor on the row; callers then read or change the current row's fields, so this
    // must run first.
    if (!cdsItem.locate(u"CODIGO"_s, fb::Value(std::int64_t(codigo))))
        throw ErroLayout(u"O relatório selecionado não existe mais; a lista será relida."_s);
}

QByteArray TDM_Relatorio::Layout(int codigo)
{
    vaiPara(codigo);
    return cdsItem.fieldByName(u"LAYOUT"_s).asBytes();
}

bool TDM_Relatorio::Protegido(int codigo)
{
    vaiPara(codigo);
    return !cdsItem.fieldByName(u"CHAVE_CORVANTI"_s).isNull();
}

void TDM_Relatorio::exigeLivre(int codigo, const QString &mensagem)
{
    if (Protegido(codigo))
        throw ErroLayout(mensagem);
}

/// The dataset would cut a longer name to the column's width without a word.
bool TDM_Relatorio::cabeNome(const QString &nome)
{
    const int largura = cdsItem.fieldByName(u"NOME"_s).size();
    // A width of 0 or less counts as no limit.
    if (largura <= 0 || nome.size() <= largura)
        return true;
    Mensagem(u"O nome do relatório tem %1 caracteres; o limite é %2. O Relatório não foi Salvo."_s.arg(nome.size())
                 .arg(largura));
    return false;
}

bool TDM_Relatorio::AindaExiste(int codigo)
{
    // Reopens first, so rows removed elsewhere are no longer found.
    reabre();
    return cdsItem.locate(u"CODIGO"_s, fb::Value(std::int64_t(codigo)));
}

QSet<int> TDM_Relatorio::codigos()
{
    QSet<int> lidos;
    for (cdsItem.first(); !cdsItem.eof(); cdsItem.next())
        lidos.insert(int(cdsItem.fieldByName(u"CODIGO"_s).asInteger()));
    return lidos;
}

int TDM_Relatorio::Inclui(const QString &nome, const QByteArray &layout)
{
    if (!cabeNome(nome))
        return 0;
    // Keys before the insert; after aplica reopens, the difference holds the new key. For example,
    // {3,5} before and {3,5,8} after returns 8.
    const QSet<int> antes = codigos();
    const bool gravou = aplica([&] {
        cdsItem.append();
        cdsItem.fieldByName(u"NOME"_s).setAsString(nome);
        cdsItem.fieldByName(u"FORMULARIO"_s).setAsString(m_formulario);
        cdsItem.fieldByName(u"COMPONENTE"_s).setAsString(m_componente);
        cdsItem.fieldByName(u"PADRAO"_s).setAsString(u"N"_s);
        cdsItem.fieldByName(u"LAYOUT"_s).setValue(fb::Value(layout));
    });
    // The database numbers the row: it is the one key the re-read brought in
    // (the highest, should another workstation have added one meanwhile).
    const QSet<int> novos = codigos() - antes;
    // A failed write returns 0 even if another workstation's keys showed up in the difference.
    return gravou && !novos.isEmpty() ? *std::max_element(novos.begin(), novos.end()) : 0;
}

bool TDM_Relatorio::Altera(int codigo, const QByteArray &layout)
{
    exigeLivre(codigo, u"Esse Relatório não Pode Sofrer Alteração"_s);
    return aplica([&] { muda(u"LAYOUT"_s, fb::Value(layout)); });
}

bool TDM_Relatorio::Exclui(int codigo)
{
    exigeLivre(codigo, u"Esse Relatório não Pode ser Excluído"_s);
    return aplica([this] { cdsItem.remove(); });
}

bool TDM_Relatorio::Renomeia(int codigo, const QString &nome)
{
    exigeLivre(codigo, u"Esse Relatório não Pode Sofre Alteração"_s);
    if (!cabeNome(nome))
        return false;
    return aplica([&] { muda(u"NOME"_s, fb::Value(nome)); });
}

bool TDM_Relatorio::Copia(int codigo, const QString &nome)
{
    // Layout throws ErroLayout for a vanished row before anything is appended; the copy has no
    // CHAVE_CORVANTI because Inclui never sets it.
    return Inclui(nome, Layout(codigo)) != 0;
}

bool TDM_Relatorio::MarcaPadrao(int codigo)
{
    // Only finds the row; protection does not stop it from being marked.
    vaiPara(codigo);
    return aplica([this] { muda(u"PADRAO"_s, fb::Value(u"S"_s)); });
}

bool TDM_Relatorio::RestauraOriginal()
{
    return aplica([this] {
        // Walks every row of the current list and posts each changed row before the cursor moves
        // on.
        for (cdsItem.first(); !cdsItem.eof(); cdsItem.next())
            if (cdsItem.fieldByName(u"PADRAO"_s).asString() != u"N"_s) {
                muda(u"PADRAO"_s, fb::Value(u"N"_s));
                cdsItem.post();
            }
    });
}

void TDM_Relatorio::muda(const QString &campo, const fb::Value &valor)
{
    // Edits the current row, so the caller must have placed the cursor; aplica posts the change.
    cdsItem.edit();
    cdsItem.fieldByName(campo).setValue(valor);
}

/// The apply steps after `mudancas`: the pending row posted and every change
/// applied in the shared transaction; any refusal (of the dataset or the
/// database) rolls all back. The rows are read again either way, so the list
/// shows what the database holds (a new row's key from the generator among it).
bool TDM_Relatorio::aplica(const std::function<void()> &mudancas)
{
    // Cleared so that only this call's refusals count.
    m_recusa.clear();
    try {
        mudancas();
        // Posts an append or edit that mudancas left open.
        if (editando(cdsItem))
            cdsItem.post();
        // The shared transaction control starts the transaction before the apply uses the
        // connection's active one.
        m_transacao.Transacao(u"BEGIN"_s);
        // Applies only when something is pending, as when RestauraOriginal finds no marked rows.
        if (cdsItem.changeCount() > 0)
            cdsItem.applyUpdates(0, *m_conexao.TransacaoAtiva());
    } catch (const data::DatabaseError &erro) {
        // A database error also fills m_recusa and replaces any reconcile message.
        m_recusa = erro.message();
    }
    const bool gravou = m_recusa.isEmpty();
    m_transacao.Transacao(gravou ? u"COMMIT"_s : u"ROLLBACK"_s);
    // After a failure the dataset may still hold the open edit or pending changes; both are
    // dropped, and reabre then reloads from the database.
    if (editando(cdsItem))
        cdsItem.cancel();
    if (cdsItem.changeCount() > 0)
        cdsItem.cancelUpdates();
    reabre();
    // The error is shown only after the rollback and the reopen.
    if (!gravou)
        TrataErroBanco(m_recusa);
    return gravou;
}
