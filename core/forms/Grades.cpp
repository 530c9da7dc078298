/*
 * Sorts a grid by its clicked column using a pair of index definitions per column, one plain and
 * one descending, and flips between them on repeated clicks. CriaIndicesColuna rebuilds the pair,
 * and OrdenaColunaGrid decides from the current index state which one to select.
 */
#include "core/forms/Grades.h"

#include "platform/data/DataSet.h"

#include <algorithm>

namespace {

QString ascendente(const QString &campo)
{
    return QStringLiteral("idx") + campo + QStringLiteral("Asc");
}

QString descendente(const QString &campo)
{
    return QStringLiteral("idx") + campo + QStringLiteral("Dec");
}

const data::IndexDef *indiceSelecionado(const data::DataSet &dataSet)
{
    const auto &indices = dataSet.indexDefs();
    const auto achado = std::find_if(indices.begin(), indices.end(),
                                     [&](const data::IndexDef &i) { return i.name == dataSet.indexName(); });
    return achado == indices.end() ? nullptr : &*achado;
}

} // namespace

void CriaIndicesColuna(data::DataSet &dataSet, const QString &campo)
{
    dataSet.clearIndexDefs();
    dataSet.addIndex(ascendente(campo), campo);
    dataSet.addIndex(descendente(campo), campo, true);
    dataSet.setIndexName(ascendente(campo));
}

void OrdenaColunaGrid(data::DataSet *dataSet, const QString &campo)
{
    if (!dataSet || !dataSet->isActive())
        return;
    if (dataSet->indexDefs().empty()) {
        const QString atual = dataSet->indexFieldNames();
        // A dataset already sorted through indexFieldNames by this same column counts as
        // ascending, so this click goes straight to descending.
        if (!atual.isEmpty() && atual == campo) {
            CriaIndicesColuna(*dataSet, atual);
            dataSet->setIndexName(descendente(campo));
        } else {
            CriaIndicesColuna(*dataSet, campo);
        }
    } else {
        // A selected name that matches no definition is replaced by a fresh pair, so indice below
        // is never null.
        if (!indiceSelecionado(*dataSet))
            CriaIndicesColuna(*dataSet, campo);
        const data::IndexDef *indice = indiceSelecionado(*dataSet);
        if (indice->fieldNames() != campo)
            CriaIndicesColuna(*dataSet, campo);
        else
            dataSet->setIndexName(indice->hasNoOptions() ? descendente(campo) : ascendente(campo));
    }
    dataSet->first();
}
