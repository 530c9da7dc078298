/*
 * Loads one of four court code tables into cdsLista and filters it by what was typed; the list
 * code LISTA picks the table, the row limit and the shape of the filter.
 */
#include "registers/picklists/TDM_Lista.h"

#include "core/helpers/Mensagem.h"
#include "registers/courttables/LeitorTabelaTCE.h"
#include "registers/courttables/TabelasPadrao.h"

TDM_Lista::TDM_Lista() : cdsLista(QStringLiteral("cdsLista"))
{
    PreparaTabelaTCE(cdsLista, tabelas_tce::FonteRecurso);
    // An append beyond the list's limit is cancelled.
    cdsLista.beforeInsert = [this](data::DataSet &dados) {
        const int limite = LimiteLinhas(LISTA);
        if (limite > 0 && dados.recordCount() >= limite)
            throw data::Abort();
    };
}

const TabelaTCE *TDM_Lista::TabelaDaLista(const QString &lista)
{
    if (lista == QLatin1String("01"))
        return &tabelas_tce::FonteRecurso;
    if (lista == QLatin1String("09"))
        return &tabelas_tce::ReceitaExtra;
    if (lista == QLatin1String("10"))
        return &tabelas_tce::DespesaExtra;
    if (lista == QLatin1String("37"))
        return &tabelas_tce::ObjetivoMilenio;
    return nullptr;
}

int TDM_Lista::LimiteLinhas(const QString &lista)
{
    if (lista == QLatin1String("01"))
        return 30;
    if (lista == QLatin1String("09"))
        return 5;
    if (lista == QLatin1String("10"))
        return 7;
    return 0;
}

FiltroLista TDM_Lista::Filtro(const QString &lista, const QString &codigo, const QString &descricao)
{
    FiltroLista porCodigo = ComecaCom(QStringLiteral("CODIGO"), codigo);
    // Code exactly "9", no description and a list other than "37" keep every code starting with 9;
    // in other cases an empty description still adds a contains-"" test that drops NULL
    // descriptions.
    if (codigo == QLatin1String("9") && descricao.isEmpty() && lista != QLatin1String("37"))
        return porCodigo;
    return E(std::move(porCodigo), ContemSemCaixa(QStringLiteral("DESCRICAO"), descricao));
}

void TDM_Lista::carrega()
{
    const TabelaTCE *tabela = TabelaDaLista(LISTA);
    // A known table whose file is missing is first written from its default rows, where one
    // exists, and then loaded.
    if (tabela && !ExisteTabelaTCE(*tabela) && TemTabelaPadrao(*tabela))
        EscreveTabelaPadrao(*tabela, CaminhoTabelaTCE(*tabela));
    if (tabela && CarregaTabelaTCE(cdsLista, *tabela))
        return;
    // Without its file the list shows empty rather than failing.
    if (!cdsLista.isActive())
        cdsLista.createDataSet();
    if (tabela == &tabelas_tce::FonteRecurso)
        Mensagem(QStringLiteral("Não foi encontrado o arquivo \"TCEPB_FONTE_RECURSO_2019.XML\"! Verifique!"));
}

void TDM_Lista::_pesquisar(const QString &Codigo, const QString &Descricao)
{
    // The old filter is switched off before the reload; the new one is then set and switched on,
    // and the cursor moves to the first passing row.
    cdsLista.setFiltered(false);
    carrega();
    cdsLista.setFilter(Filtro(LISTA, Codigo, Descricao));
    cdsLista.setFiltered(true);
    cdsLista.first();
}
