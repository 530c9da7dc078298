/*
 * Builds one quadro report. It reads the quadro's filtered query and orders the rows by the
 * quadro's keys. It then loads the quadroN layout and attaches the header sources before laying
 * the report out.
 */
#include "reports/annexes/TDMQuadro.h"

#include "platform/report/Report.h"
#include "reports/annexes/Definicoes.h"
#include "reports/annexes/LeituraRelatorio.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// The order each quadro prints its rows in (Quadro III: the query's).
QStringList ordem(Quadro quadro)
{
    switch (quadro) {
    case Quadro::I:
        return {u"RESPONSAVEL_PREENCHIMENTO"_s};
    case Quadro::II:
        return {u"VEICULO"_s, u"PLACA"_s};
    case Quadro::III:
        break;
    }
    // Quadro III gets no keys, so ordena keeps the query's order.
    return {};
}

} // namespace

TDMQuadro::TDMQuadro(Quadro quadro, fb::Connection &conexao) : m_quadro(quadro), m_conexao(conexao) {}

std::optional<report::Document> TDMQuadro::Monta(const FiltroQuadros &filtro)
{
    TabelaLinhas tabela = LeConsulta(m_conexao, ConsultaQuadro(m_quadro, filtro));
    // An empty result returns before any layout is loaded or any header source is read.
    if (tabela.linhas.empty())
        return std::nullopt;
    tabela.ordena(ordem(m_quadro));
    // The layout name is the enum value plus one, so a value of 0 loads "quadro1".
    report::Report relatorio(CarregaDefinicao(u"quadro%1"_s.arg(int(m_quadro) + 1)));
    relatorio.setSource(tabela.fonte());
    LigaCabecalho(relatorio, m_conexao);
    return relatorio.layout();
}

void TDMQuadro::Imprimir(const FiltroQuadros &filtro)
{
    ImprimirSeHouverDados(Monta(filtro), Visualiza);
}
