/*
 * Loads the expense sub-element table into cdsCATEC and narrows it to one element, then by typed
 * code or description; _Show loads and positions, and _Pesquisar only refilters what is loaded.
 */
#include "registers/picklists/TDM_ListaCATEC.h"

#include "core/helpers/Mensagem.h"
#include "registers/courttables/LeitorTabelaTCE.h"

TDM_ListaCATEC::TDM_ListaCATEC() : cdsCATEC(QStringLiteral("cdsCATEC"))
{
    PreparaTabelaTCE(cdsCATEC, tabelas_tce::SubElemento);
    // An insert aborts once 276 rows are present; every delete aborts.
    cdsCATEC.beforeInsert = [](data::DataSet &dados) {
        if (dados.recordCount() > 275)
            throw data::Abort();
    };
    cdsCATEC.beforeDelete = [](data::DataSet &) { throw data::Abort(); };
}

QString TDM_ListaCATEC::TextoArquivoAusente()
{
    return QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares (Tabdef)\n\n"
                          "Instale a Atualização ");
}

FiltroLista TDM_ListaCATEC::Filtro(const QString &codigo, const QString &descricao, const QString &elemento)
{
    FiltroLista doElemento = Igual(QStringLiteral("ELEMENTO"), elemento);
    // A typed code wins over the description: code "3" with description "x" filters by SUB prefix
    // "3" only.
    if (!codigo.isEmpty())
        return E(std::move(doElemento), ComecaCom(QStringLiteral("SUB"), codigo));
    if (!descricao.isEmpty())
        return E(std::move(doElemento), ContemSemCaixa(QStringLiteral("DESCRICAO"), descricao));
    return doElemento;
}

void TDM_ListaCATEC::_Pesquisar(const QString &CODIGO, const QString &DESCRICAO, const QString &ELEMENTO)
{
    // Until a load succeeds the dataset is inactive and a search does nothing.
    if (!cdsCATEC.isActive())
        return;
    cdsCATEC.setFilter(Filtro(CODIGO, DESCRICAO, ELEMENTO));
    cdsCATEC.setFiltered(true);
    cdsCATEC.first();
}

void TDM_ListaCATEC::_Show(const QString &CODIGO, const QString &ELEMENTO, const QString &DESDOBRO)
{
    cdsCATEC.setFiltered(false);
    if (!CarregaTabelaTCE(cdsCATEC, tabelas_tce::SubElemento)) {
        Mensagem(TextoArquivoAusente());
        return;
    }
    // The element alone comes first; a typed code then replaces that filter with element plus code
    // prefix.
    _Pesquisar(QString(), QString(), ELEMENTO);
    if (!CODIGO.isEmpty())
        _Pesquisar(CODIGO, QString(), ELEMENTO);
    // For DESDOBRO "12", SUB "012" is tried first and "12" only when no row has it.
    if (!DESDOBRO.isEmpty() && !cdsCATEC.locate(QStringLiteral("SUB"), fb::Value(QLatin1Char('0') + DESDOBRO)))
        cdsCATEC.locate(QStringLiteral("SUB"), fb::Value(DESDOBRO));
}
