/*
 * Keeps a screen control's state in plain members, so the headless runner and the tests drive the
 * same interfaces as the widgets. Text, index, rows and column files are only recorded. Focusing
 * reports the name to a callback. Clicking counts the click before calling aoClicar. The row
 * accessors ignore, or read as blank, any row or column outside the list.
 */
#include "sagres_files/run/ControleMemoria.h"

ControleMemoria::ControleMemoria(QString nome, std::function<void(const QString &)> aoFocar)
    : m_nome(std::move(nome)), m_aoFocar(std::move(aoFocar))
{
}

QString ControleMemoria::texto() const
{
    // A drop-down list's text is its chosen item.
    if (!itens.isEmpty())
        return m_indice >= 0 && m_indice < itens.size() ? itens.at(m_indice) : QString();
    return m_texto;
}

void ControleMemoria::defineTexto(const QString &texto)
{
    m_texto = texto;
}

void ControleMemoria::clica()
{
    ++cliques;
    if (aoClicar)
        aoClicar();
}

void ControleMemoria::foca()
{
    if (m_aoFocar)
        m_aoFocar(m_nome);
}

void ControleMemoria::limpaItens()
{
    itens.clear();
    // Clearing the items also clears the choice, since nothing is left to choose.
    m_indice = -1;
}

void ControleMemoria::defineIndice(int indice)
{
    // An index outside the items (5 with three items, say) becomes -1, no choice.
    m_indice = indice >= 0 && indice < itens.size() ? indice : -1;
}

void ControleMemoria::salvaColunas(const QString &arquivo)
{
    colunasSalvas = arquivo;
}

void ControleMemoria::carregaColunas(const QString &arquivo)
{
    colunasCarregadas = arquivo;
}

void ControleMemoria::definePorcentagem(int porcentagem)
{
    m_porcentagem = porcentagem;
    // A new percentage clears the flag fechaPontoQuente set.
    pontoQuenteFechado = false;
}

int ControleMemoria::adicionaLinha()
{
    linhasLista.emplace_back();
    // Returns the new row's position; the row has five empty columns and state -1.
    return int(linhasLista.size()) - 1;
}

QString ControleMemoria::textoLinha(int linha, int coluna) const
{
    // A row or column outside the list reads as an empty string.
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= linhasLista[linha].colunas.size())
        return QString();
    return linhasLista[linha].colunas.at(coluna);
}

void ControleMemoria::defineTextoLinha(int linha, int coluna, const QString &texto)
{
    if (linha >= 0 && linha < linhas() && coluna >= 0 && coluna < linhasLista[linha].colunas.size())
        linhasLista[linha].colunas[coluna] = texto;
}

int ControleMemoria::estado(int linha) const
{
    return linha >= 0 && linha < linhas() ? linhasLista[linha].estado : -1;
}

void ControleMemoria::defineEstado(int linha, int estado)
{
    if (linha >= 0 && linha < linhas())
        linhasLista[linha].estado = estado;
}
