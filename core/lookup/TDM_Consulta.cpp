/*
 * Runs the generic search. _Procurar reads the two edits through Comando, builds upper-cased
 * "contains" patterns and opens the caller's SELECT with both LIKE conditions appended, while
 * _Show reopens the SELECT unfiltered. Each run closes the dataset and replaces its command text
 * through abre.
 */
#include "core/lookup/TDM_Consulta.h"

#include "core/lookup/ParametroLike.h"
#include "core/helpers/Utilitarios.h"

#include <QObject>
#include <QVariant>

// The provider gets an empty query because each open goes through abre, which sets the command
// text first.
TDM_Consulta::TDM_Consulta(TConexao &conexao) : m_provider(conexao, QString()), cds(QStringLiteral("cds"))
{
    cds.setProvider(&m_provider);
}

QString TDM_Consulta::Comando(const QString &comando, const QString &tipo, const QObject *controle) const
{
    if (comando == QLatin1String("PEGA_TEXTO") && tipo == QLatin1String("EDIT") && controle)
        return controle->property("text").toString();
    return QString();
}

void TDM_Consulta::_Show()
{
    // Parameters left over from a filtered search are cleared, since the unfiltered SELECT binds
    // none.
    cds.params().clear();
    abre(_FILTRO);
}

void TDM_Consulta::_Procurar()
{
    const QString codigo = Comando(QStringLiteral("PEGA_TEXTO"), QStringLiteral("EDIT"), Tela.EdCodigo);
    const QString descricao = Comando(QStringLiteral("PEGA_TEXTO"), QStringLiteral("EDIT"), Tela.EdDescricao);
    if (codigo.isEmpty() && descricao.isEmpty()) {
        _Show();
        return;
    }
    cds.params().clear();
    // Typing "ab" binds "%AB%", which matches anywhere. When only one edit is filled, the other
    // binds "%%", which matches any non-null value.
    cds.params().setValue(QStringLiteral("CODIGO"), fb::Value(QLatin1Char('%') + Maiusculas(codigo) + QLatin1Char('%')));
    cds.params().setValue(QStringLiteral("DESCRICAO"),
                          fb::Value(QLatin1Char('%') + Maiusculas(descricao) + QLatin1Char('%')));
    abre(_FILTRO + _CODIGO + ParametroLike(QStringLiteral("CODIGO")) + _DESCRICAO
         + ParametroLike(QStringLiteral("DESCRICAO")));
}

void TDM_Consulta::abre(const QString &sql)
{
    cds.close();
    cds.setCommandText(sql);
    cds.open();
}
