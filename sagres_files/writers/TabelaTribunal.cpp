/*
 * Reads one court table into a set of keys. Each key is the row's key columns reduced by codigo
 * and joined with "|", so contem compares numeric values: "001" and "01" both become "1". A table
 * that loads no keys stays unloaded.
 */
#include "sagres_files/writers/TabelaTribunal.h"

#include "core/helpers/Utilitarios.h"
#include "platform/data/DataSet.h"
#include "registers/courttables/LeitorTabelaTCE.h"

using namespace Qt::Literals::StringLiterals;

TabelaTribunal TabelaTribunal::Le(const TabelaTCE &tabelaTCE)
{
    TabelaTribunal tabela;
    data::DataSet linhas;
    if (!CarregaTabelaTCE(linhas, tabelaTCE))
        return tabela;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        QStringList codigos;
        for (const QString &coluna : tabelaTCE.chave)
            codigos << linhas.fieldByName(coluna).asString();
        tabela.m_chaves.insert(chave(codigos));
    }
    tabela.m_carregada = !tabela.m_chaves.isEmpty();
    return tabela;
}

QString TabelaTribunal::codigo(const QString &texto)
{
    QString digitos = SoNumeros(texto);
    // The size check keeps the last digit, so "000" becomes "0" rather than an empty code.
    while (digitos.size() > 1 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    return digitos;
}

QString TabelaTribunal::chave(const QStringList &codigos)
{
    QStringList normais;
    for (const QString &c : codigos)
        normais << codigo(c);
    return normais.join(u'|');
}
