#pragma once

#include "pcasp/ContaCorrenteDados.h"
#include "pcasp/IPCASPDespesaResult.h"
#include "pcasp/IPCASPReceitaResult.h"
#include "pcasp/ListasFonte.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

/// The chart-of-accounts translation service of one entity: what depends on
/// the entity's state and exercise year. Built by TPCASP; its holders (the
/// database module, the file generation) share it through std::shared_ptr.
class IPCASP {
public:
    virtual ~IPCASP() = default;

    /// The accounts and filters of an expense nature's commitment entries in
    /// the expense tables in use; empty texts when the nature has no row.
    virtual std::shared_ptr<IPCASPDespesaResult> GetDespesa(const QString &natureza) = 0;
    /// The patrimonial-variation accounts and filters of a revenue code.
    virtual std::shared_ptr<IPCASPReceitaResult> GetReceita(const QString &receita) = 0;

    /// Whether the PCASP regime is in force for the entity's state and year;
    /// the reference database is asked at most once per service.
    virtual bool GetUtilizaPcasp() = 0;
    /// GetUtilizaPcasp() for the states that group their PCASP tables
    /// (PR, TO, RO, MT, AL, RS, PA); False for every other state.
    virtual bool GetUtilizaPcaspGrupoUF() = 0;
    /// Whether the chart of accounts is the standard one (filed under "SP").
    virtual bool GetUtilizaPlanoPadrao() const = 0;
    /// The states whose revenue, expense and chart-of-accounts tables apply:
    /// the entity's own or "SP".
    virtual QString GetUF_RECEITA() const = 0;
    virtual QString GetUF_DESPESA() const = 0;
    virtual QString GetUF_PLANO() const = 0;
    /// Whether revenue codes have the structure introduced in 2018.
    virtual bool GetNovaReceita() const = 0;
    /// The conta-corrente catalogue's answer for a type and a part ("A" the
    /// key column names, "S" a select list, "G" the SQL expression of the
    /// code) under the chart of accounts in use; nothing when no row, part or
    /// exercise matches, which the caller decides about.
    virtual std::optional<ValorContaCorrente> GetContaCorrente(int Tipo, const QString &Parte) const = 0;

    /// The number of levels of the revenue code and its edit mask.
    virtual int GetNiveisReceita() const = 0;
    virtual QString GetMascaraReceita() const = 0;
    /// The digits of the default last expense level of a state.
    virtual int GetSubdesdobroPadrao(const QString &uf) const = 0;
    /// The credit account paired with a liability account in the previous
    /// year's event 8.13-22 of the plan state; empty when it has none.
    virtual QString GetContaParEvento(const QString &conta) = 0;
    /// The MSC complementary-information pieces of an information type: part
    /// "S" select columns, "L" joins, "G" grouping columns; nothing when the
    /// type or part has none.
    virtual std::optional<QString> GetInfoComplementarMSC(int Tipo, const QString &Parte) const = 0;
    /// An auxiliary file kept in the reference database; nothing when absent.
    virtual std::optional<QByteArray> GetArquivoAuxiliar(const QString &nome) = 0;
    /// The predicate of the state's free (unlinked) resources over `alias`.
    virtual QString GetFiltroRecursoLivre(const QString &alias) const = 0;
    /// Whether the national expense-nature list holds a nature (any, or
    /// analytic only).
    virtual bool ExisteNaturezaDespesa(const QString &natureza, bool analitica) = 0;
    /// A predicate on TABCATEC.CATEC selecting the natures of the longest
    /// known prefix of `natureza`.
    virtual QString GetFiltroNaturezaDespesa(const QString &natureza) = 0;
    /// The resource-source group predicates (0 to 6 one group, 7 the ticked
    /// ones of `lista`, 8 fills `lista` with the groups).
    virtual QString GetFiltroFonteRecurso(const QString &alias, int grupo, ListaMarcavel *lista) const = 0;
    /// The same with thirteen detailed groups (0 to 12, 13 the ticked, 14 fill).
    virtual QString GetFiltroFonteRecursoDetalhado(const QString &alias, const QString &aliasAnterior, int grupo,
                                                   ListaMarcavel *lista) const = 0;
    /// Whether the accounting database holds movement in a month (1 to 12), or
    /// an entity open for the year (0).
    virtual bool ExisteMovimento(int mes, const QString &empresa) = 0;
    /// Whether a resource source has detail options, handed to `lista`.
    virtual bool GetDetalhamentoFonte(ListaComValores *lista, const QString &fonte) const = 0;
};
