/*
 * Loads the budget revenue table into cdsOrc as read-only, filters it by typed code and
 * description, and tells whether the current row or a given row is a synthetic account.
 */
#include "registers/picklists/TDM_ListaOrc.h"

#include "core/helpers/Mensagem.h"
#include "registers/courttables/LeitorTabelaTCE.h"

TDM_ListaOrc::TDM_ListaOrc() : cdsOrc(QStringLiteral("cdsOrc"))
{
    PreparaTabelaTCE(cdsOrc, tabelas_tce::ReceitaOrcamentaria);
    // Both hooks abort, so the dataset takes no inserted rows and deletes none.
    cdsOrc.beforeInsert = [](data::DataSet &) { throw data::Abort(); };
    cdsOrc.beforeDelete = [](data::DataSet &) { throw data::Abort(); };
}

std::optional<FiltroLista> TDM_ListaOrc::Filtro(const QString &codigo, const QString &descricao)
{
    const QString campoCodigo = QStringLiteral("CODIGO");
    const QString campoDescricao = QStringLiteral("DESCRICAO");
    if (codigo.isEmpty() && descricao.isEmpty())
        return std::nullopt;
    if (codigo.isEmpty())
        return ContemSemCaixa(campoDescricao, descricao);
    // Code "9" with no description falls through to the combined filter: prefix "9" plus contains
    // "", which drops NULL descriptions.
    if (descricao.isEmpty() && codigo != QLatin1String("9"))
        return ComecaCom(campoCodigo, codigo);
    return E(ComecaCom(campoCodigo, codigo), ContemSemCaixa(campoDescricao, descricao));
}

bool TDM_ListaOrc::_Pesquisar(const QString &codigo, const QString &descricao)
{
    // The filter is switched off first, so when Filtro gives none the whole table shows.
    cdsOrc.setFiltered(false);
    if (!CarregaTabelaTCE(cdsOrc, tabelas_tce::ReceitaOrcamentaria)) {
        Mensagem(QStringLiteral("Erro, Arquivo não Encontrado!"));
        return false;
    }
    if (const std::optional<FiltroLista> filtro = Filtro(codigo, descricao)) {
        cdsOrc.setFilter(*filtro);
        cdsOrc.setFiltered(true);
    }
    cdsOrc.first();
    return true;
}

void TDM_ListaOrc::_Close()
{
    cdsOrc.close();
}

bool TDM_ListaOrc::ContaSintetica() const
{
    // An inactive or empty dataset counts as not synthetic, so closing is allowed.
    return cdsOrc.isActive() && !cdsOrc.isEmpty()
           && cdsOrc.fieldByName(QStringLiteral("ESCRITURADA")).asString() == QLatin1String("N");
}

bool TDM_ListaOrc::LinhaSintetica(int row) const
{
    const int campo = cdsOrc.fieldIndex(QStringLiteral("ESCRITURADA"));
    return campo >= 0 && row >= 0 && row < cdsOrc.recordCount()
           && cdsOrc.rowValue(row, campo).toString() == QLatin1String("N");
}
