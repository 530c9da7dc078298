/*
 * Defines the seven court tables as constant descriptions (file name, columns, key columns) and
 * finds a table's file in the table-definition folder. Four of them are code-and-description
 * tables and share one builder keyed on CODIGO; the other three spell out their columns.
 * CaminhoTabelaTCE resolves the path through localizaArquivo, and ExisteTabelaTCE checks the
 * resolved path.
 */
#include "registers/courttables/TabelaTCE.h"

#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"

#include <QFileInfo>

namespace {

/// A table of codes and their descriptions, keyed on the code.
TabelaTCE codigoDescricao(const QString &arquivo)
{
    // Brace-initialises the aggregate in member order: file name, then columns, then key.
    return {arquivo, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, {QStringLiteral("CODIGO")}};
}

} // namespace

namespace tabelas_tce {

const TabelaTCE FonteRecurso = codigoDescricao(QStringLiteral("TCEPB_FONTE_RECURSO_2019.XML"));
const TabelaTCE ReceitaExtra = codigoDescricao(QStringLiteral("TCEPB_RECEITAEXT_2014.XML"));
const TabelaTCE DespesaExtra = codigoDescricao(QStringLiteral("TCEPB_DESPESAEXT_2014.XML"));
const TabelaTCE ObjetivoMilenio = codigoDescricao(QStringLiteral("TCEPB_OBJMILENIO_2014.XML"));
const TabelaTCE ReceitaOrcamentaria{QStringLiteral("TCEPB_RECEITAORC_2016.XML"),
                                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("SUPERIOR"), QStringLiteral("ESCRITURADA")},
                                    {QStringLiteral("CODIGO")}};
// The key has two columns, so camposChave gives "ELEMENTO;SUB".
const TabelaTCE SubElemento{QStringLiteral("TCEPB_SUBELEMDESP_2013.XML"),
                            {QStringLiteral("ELEMENTO"), QStringLiteral("SUB"), QStringLiteral("DESCRICAO")},
                            {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")}};
const TabelaTCE Elemento{QStringLiteral("TCEPB_ELEMDESP_2013.XML"),
                         {QStringLiteral("ELEMENTO"), QStringLiteral("DESCRICAO")},
                         {QStringLiteral("ELEMENTO")}};

} // namespace tabelas_tce

QString CaminhoTabelaTCE(const TabelaTCE &tabela)
{
    return localizaArquivo(CaminhoSistema(QStringLiteral("TD")), tabela.arquivo);
}

bool ExisteTabelaTCE(const TabelaTCE &tabela)
{
    // isFile is false both for a missing path and for a folder of that name, so either counts as
    // not installed.
    return QFileInfo(CaminhoTabelaTCE(tabela)).isFile();
}
