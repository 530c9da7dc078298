/*
 * Builds annex VIII, the decree report. Monta reads the decrees of the period and asks the entity
 * table whether its acts are decrees or portarias. It adds each decree's credit total and kind as
 * columns, then loads anexo8 under the decree header. Element hooks fill each page's wording from
 * TextoDecreto, using the row's values and the entity's city, mayor and title. Three detail
 * providers read a decree's supplemented, cancelled and covering entries by NUMDEC; they capture
 * this, so the object must outlive layout().
 */
#include "reports/annexes/TdmAnexoDecretos.h"

#include "platform/report/Report.h"
#include "reports/annexes/CabecalhoAnexo.h"
#include "reports/annexes/ConsultasDecretos.h"
#include "reports/annexes/Definicoes.h"
#include "reports/annexes/LeituraRelatorio.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString texto(const report::RowView &linha, const QString &coluna)
{
    return linha.value(coluna).toString();
}

/// The entity row's values the closing lines print: city, mayor, title.
struct Prefeitura {
    QString cidade, prefeito, cargo;
};

Prefeitura lePrefeitura(fb::Connection &conexao)
{
    // The entity row is read again here, apart from the header source that LigaCabecalho attaches,
    // so that its text can go into the hooks.
    const TabelaLinhas cliente = LeConsulta(conexao, ConsultaSQL(u"select * from cadcli"_s));
    const auto valor = [&cliente](const QString &coluna) {
        const int i = cliente.coluna(coluna);
        // A missing column or an empty table gives an empty string, so the closing lines print
        // blank.
        return i < 0 || cliente.linhas.empty() ? QString() : cliente.linhas.front()[std::size_t(i)].toString().trimmed();
    };
    return {valor(u"CID"_s), valor(u"PREN"_s), valor(u"PRE"_s)};
}

void registraTextos(report::Hooks &hooks, TipoAto tipo, const Prefeitura &prefeitura)
{
    using Texto = std::function<QString(const report::RowView &)>;
    // Each pair maps a layout element name to the text it prints. The lambdas capture tipo and the
    // prefeitura by value, so they stay usable after registraTextos returns.
    const std::vector<std::pair<QString, Texto>> textos = {
        {u"PPLABELDECRETO"_s,
         [tipo](const report::RowView &l) {
             return TextoDecreto::Titulo(tipo, texto(l, u"NUMDEC"_s), l.value(u"DTLAN"_s).toDate(), texto(l, u"LEI"_s));
         }},
        {u"ppMemo1"_s, [](const report::RowView &l) { return TextoDecreto::Resumo(texto(l, u"TIPO_CREDITO"_s)); }},
        {u"ppMemo2"_s, [tipo, prefeitura](const report::RowView &) { return TextoDecreto::Preambulo(tipo, prefeitura.cidade); }},
        {u"ppMemo3"_s,
         [](const report::RowView &l) {
             return TextoDecreto::Artigo1(texto(l, u"TIPO_CREDITO"_s), l.value(u"TOTAL_CREDITO"_s).toDecimal());
         }},
        {u"ppMemo4"_s, [](const report::RowView &) { return TextoDecreto::Artigo2(); }},
        {u"ppMemo5"_s, [tipo](const report::RowView &) { return TextoDecreto::Artigo3(tipo); }},
        {u"ppdata"_s,
         [prefeitura](const report::RowView &l) {
             return TextoDecreto::LocalData(prefeitura.cidade, l.value(u"DTLAN"_s).toDate());
         }},
        {u"pppref"_s, [prefeitura](const report::RowView &) { return prefeitura.prefeito; }},
        {u"ppcargo"_s, [prefeitura](const report::RowView &) { return prefeitura.cargo; }},
    };
    for (const auto &[nome, funcao] : textos)
        hooks.onElement(nome, [funcao](report::ElementPrint &impressao) { impressao.text = funcao(impressao.row); });
}

} // namespace

TdmAnexoDecretos::TdmAnexoDecretos(fb::Connection &conexao) : m_conexao(conexao) {}

bool TdmAnexoDecretos::DecretoComDetalhes(const fb::Value &numero)
{
    const QString texto = numero.toString().trimmed();
    bool inteiro = false;
    const qlonglong valor = texto.toLongLong(&inteiro);
    // "12" has details; "0", "-3" and a blank number do not. "12A" has details, because it does
    // not read as a whole number.
    return !texto.isEmpty() && (!inteiro || valor > 0);
}

TipoAto TdmAnexoDecretos::tipoAto()
{
    const TabelaLinhas tipo = LeConsulta(m_conexao, ConsultasDecretos::TipoEntidade());
    // Only a first value of exactly "1" after trimming gives Decreto; no row, or any other value,
    // gives Portaria.
    const bool decreto = !tipo.linhas.empty() && tipo.linhas.front()[0].toString().trimmed() == u"1"_s;
    return decreto ? TipoAto::Decreto : TipoAto::Portaria;
}

// The credit total and kind of each decree: the sum of its positive
// movements, and the kind of the allocation of its first movement.
void TdmAnexoDecretos::calculaCredito(TabelaLinhas &decretos)
{
    const int numero = decretos.coluna(u"NUMDEC"_s);
    std::vector<fb::Value> totais, tipos;
    for (const TabelaLinhas::Linha &linha : decretos.linhas) {
        // Movements come through detalhes, so a decree without a usable number gets an empty
        // table, a zero total and the " especial " kind.
        const TabelaLinhas movimentos = detalhes(linha[std::size_t(numero)], ConsultasDecretos::Movimentos);
        const int valor = movimentos.coluna(u"VALOR"_s);
        text::Decimal total(0, 2);
        for (const TabelaLinhas::Linha &movimento : movimentos.linhas)
            if (movimento[std::size_t(valor)].toDecimal() > text::Decimal())
                total += movimento[std::size_t(valor)].toDecimal();
        std::optional<DotacaoDecreto> dotacao;
        if (!movimentos.linhas.empty()) {
            // Only the FICHA of the first movement decides the credit kind.
            const fb::Value ficha = movimentos.linhas.front()[std::size_t(movimentos.coluna(u"FICHA"_s))];
            const TabelaLinhas lida = LeConsulta(m_conexao, ConsultasDecretos::Dotacao(ficha));
            if (!lida.linhas.empty())
                dotacao = DotacaoDecreto{lida.linhas.front()[0].toDecimal(), lida.linhas.front()[2].toString()};
        }
        totais.emplace_back(total);
        tipos.emplace_back(TextoDecreto::TipoCredito(dotacao));
    }
    // The totals and kinds were pushed in decree order, so index i lands on row i.
    decretos.acrescenta(u"TOTAL_CREDITO"_s, totais);
    decretos.acrescenta(u"TIPO_CREDITO"_s, tipos);
}

TabelaLinhas TdmAnexoDecretos::detalhes(const fb::Value &numero, ConsultaSQL (*consulta)(const QString &))
{
    // A number without details returns an empty table and runs no query.
    if (!DecretoComDetalhes(numero))
        return {};
    return LeConsulta(m_conexao, consulta(numero.toString()));
}

std::optional<report::Document> TdmAnexoDecretos::Monta(const ParametrosAnexo &parametros)
{
    TabelaLinhas decretos = LeConsulta(m_conexao, ConsultasDecretos::Decretos(parametros.dtIni, parametros.dtFim));
    if (decretos.linhas.empty())
        return std::nullopt;
    // The kind of act is read only after the empty check, so a period with no decree runs no extra
    // query.
    const TipoAto tipo = tipoAto();
    // The credit columns must exist before the source is taken, because the Resumo and Artigo1
    // hooks read TOTAL_CREDITO and TIPO_CREDITO.
    calculaCredito(decretos);

    report::Report relatorio(DefinicaoComCabecalho(u"anexo8"_s, u"cabecalho_decretos"_s));
    relatorio.setSource(decretos.fonte());
    LigaCabecalho(relatorio, m_conexao);
    RegistraCabecalho(relatorio.hooks(), Anexo::VIII, parametros);
    registraTextos(relatorio.hooks(), tipo, lePrefeitura(m_conexao));
    const std::vector<std::pair<QString, ConsultaSQL (*)(const QString &)>> fontes = {
        {u"ppDBPipeline2"_s, ConsultasDecretos::Suplementadas},
        {u"ppDBPipeline3"_s, ConsultasDecretos::Anuladas},
        {u"ppDBPipeline5"_s, ConsultasDecretos::Coberturas},
    };
    for (const auto &[nome, consulta] : fontes)
        relatorio.setDetailProvider(nome, [this, consulta](const report::RowView &decreto) {
            return detalhes(decreto.value(u"NUMDEC"_s), consulta).fonte();
        });
    return relatorio.layout();
}

void TdmAnexoDecretos::Imprime(const ParametrosAnexo &parametros)
{
    // The decree report has its own warning in place of the default one.
    ImprimirSeHouverDados(Monta(parametros), Visualiza, u"Nenhum Decreto encontrado no período selecionado!"_s);
}
