#include "reports/annexes/TdmAnexo.h"

#include "platform/report/Report.h"
#include "reports/annexes/CabecalhoAnexo.h"
#include "reports/annexes/ConsultasAnexos.h"
#include "reports/annexes/Definicoes.h"
#include "reports/annexes/LeituraRelatorio.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

QString nomeDefinicao(Anexo anexo)
{
    // The definition name is the enum value plus one, so a value of 4 gives "anexo5".
    return u"anexo%1"_s.arg(int(anexo) + 1);
}

// Annex V prints each amount under the kind of its project or activity:
// 1 project, 2 activity, 3 and 4 special operation.
void separaPorTipo(TabelaLinhas &tabela)
{
    const int tipo = tabela.coluna(u"TIPO"_s);
    const int valor = tabela.coluna(u"VADEM"_s);
    const std::array<std::pair<QString, QStringList>, 3> colunas = {{
        {u"VAL_PROJETO"_s, {u"1"_s}},
        {u"VAL_ATIVIDADE"_s, {u"2"_s}},
        {u"VAL_OPESPECIAL"_s, {u"3"_s, u"4"_s}},
    }};
    for (const auto &[nome, tipos] : colunas)
        tabela.acrescenta(nome, [=](const TabelaLinhas::Linha &linha) {
            // TIPO is trimmed, then matched against each column's kinds. A row with TIPO "4" gets
            // VADEM in VAL_OPESPECIAL and nulls in the other two columns. A TIPO outside 1..4
            // leaves all three null.
            return tipos.contains(linha[std::size_t(tipo)].toString().trimmed()) ? linha[std::size_t(valor)]
                                                                               : fb::Value();
        });
}

} // namespace

TdmAnexo::TdmAnexo(Anexo anexo, fb::Connection &conexao) : m_anexo(anexo), m_conexao(conexao) {}

std::optional<report::Document> TdmAnexo::Monta(const ParametrosAnexo &parametros)
{
    TabelaLinhas tabela = LeConsulta(m_conexao, ConsultaAnexo(m_anexo, parametros));
    if (tabela.linhas.empty())
        return std::nullopt;
    // Only annex V needs the split columns, and they are added before the source is taken from the
    // table.
    if (m_anexo == Anexo::V)
        separaPorTipo(tabela);
    report::Report relatorio(DefinicaoComCabecalho(nomeDefinicao(m_anexo), u"cabecalho_anexos"_s));
    relatorio.setSource(tabela.fonte());
    LigaCabecalho(relatorio, m_conexao);
    RegistraCabecalho(relatorio.hooks(), m_anexo, parametros);
    return relatorio.layout();
}

void TdmAnexo::Imprime(const ParametrosAnexo &parametros)
{
    ImprimirSeHouverDados(Monta(parametros), Visualiza);
}
