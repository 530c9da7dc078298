/*
 * Court-table look-ups for one register. The constructor gives m_dados the table's columns and an
 * empty dataset, so look-ups answer "not found" before any load. Carrega reloads the table and
 * indexes it on its key. Codes are reduced to their digits before every look-up, and a key made of
 * several parts is matched against the first key columns, one column per part.
 */
#include "registers/courttables/ConsultaTabelaTCE.h"

#include "core/helpers/Utilitarios.h"
#include "registers/courttables/LeitorTabelaTCE.h"

ConsultaTabelaTCE::ConsultaTabelaTCE(const TabelaTCE &tabela) : m_tabela(tabela), m_dados(QStringLiteral("cdsXML_TCE"))
{
    PreparaTabelaTCE(m_dados, m_tabela);
    m_dados.createDataSet();
}

bool ConsultaTabelaTCE::Carrega()
{
    // m_existe records whether the file was found; every look-up checks it first.
    m_existe = CarregaTabelaTCE(m_dados, m_tabela);
    m_dados.addIndex(QStringLiteral("idxChave"), m_tabela.camposChave());
    m_dados.setIndexName(QStringLiteral("idxChave"));
    return m_existe;
}

std::vector<fb::Value> ConsultaTabelaTCE::chave(const QStringList &partes) const
{
    std::vector<fb::Value> valores;
    for (const QString &parte : partes)
        valores.emplace_back(SoNumeros(parte));
    return valores;
}

bool ConsultaTabelaTCE::CodigoAusente(const QStringList &partes) const
{
    const std::vector<fb::Value> valores = chave(partes);
    // A part with no digits at all, such as "A-", counts as missing even when no file was read.
    for (const fb::Value &valor : valores)
        if (valor.toString().isEmpty())
            return true;
    if (!m_existe)
        return false;
    // With one part, only the first key column is matched; a null look-up result means no row
    // matched.
    const QStringList campos = m_tabela.chave.mid(0, qsizetype(valores.size()));
    return m_dados.lookup(campos.join(QLatin1Char(';')), valores, campos.first()).isNull();
}

QString ConsultaTabelaTCE::Descricao(const QStringList &partes) const
{
    if (!m_existe)
        return {};
    const QStringList campos = m_tabela.chave.mid(0, partes.size());
    const fb::Value descricao =
        m_dados.lookup(campos.join(QLatin1Char(';')), chave(partes), QStringLiteral("DESCRICAO"));
    return descricao.isNull() ? QString() : descricao.toString();
}

QString ConsultaTabelaTCE::TextoPainel(const QString &codigo) const
{
    const QString descricao = Descricao(codigo);
    // For example, a found description "X" gives 17 blanks followed by "X"; a code that is not
    // found gives an empty text.
    return descricao.isEmpty() ? QString() : QString(17, QLatin1Char(' ')) + descricao;
}
