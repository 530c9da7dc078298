/*
 * Finds columns by label and reads cells; texto by label resolves the position once, then reads
 * through texto by position.
 */
#include "pcasp/TabelaConsulta.h"

#include <stdexcept>

namespace {

const QString &rotulo(const fb::Column &coluna)
{
    // A column selected with an alias is found by the alias only, not by its name.
    return coluna.alias.isEmpty() ? coluna.name : coluna.alias;
}

} // namespace

TabelaConsulta::TabelaConsulta(std::vector<fb::Column> colunas, std::vector<std::vector<fb::Value>> linhas)
    : m_colunas(std::move(colunas)), m_linhas(std::move(linhas))
{
}

std::optional<int> TabelaConsulta::coluna(const QString &nome) const
{
    for (int i = 0; i < int(m_colunas.size()); ++i) {
        if (rotulo(m_colunas[i]).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

const fb::Value &TabelaConsulta::valor(int linha, int coluna) const
{
    return m_linhas.at(linha).at(coluna);
}

QString TabelaConsulta::texto(int linha, int coluna) const
{
    // Only the row is checked here; a column out of range still reaches valor, whose vector::at
    // throws std::out_of_range.
    if (linha < 0 || linha >= quantidadeLinhas())
        return QString();
    return valor(linha, coluna).toString();
}

QString TabelaConsulta::texto(int linha, const QString &nome) const
{
    const std::optional<int> posicao = coluna(nome);
    if (!posicao)
        throw std::out_of_range(QStringLiteral("Field '%1' not found").arg(nome).toStdString());
    return texto(linha, *posicao);
}
