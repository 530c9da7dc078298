/*
 * Grid model that lets an edit to the court code in column 0 reach the row only when the given
 * check accepts its trimmed text; every other edit passes straight to the base model.
 */
#include "registers/codelinks/ModeloRelacionaTCE.h"

ModeloRelacionaTCE::ModeloRelacionaTCE(data::DataSet &dataSet, std::function<bool(const QString &)> aceitaCodigo,
                                       QObject *parent)
    : ModeloGradePesquisa(dataSet, parent), m_aceitaCodigo(std::move(aceitaCodigo))
{
}

bool ModeloRelacionaTCE::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && index.column() == 0 && !m_aceitaCodigo(value.toString().trimmed()))
        return false;
    return ModeloGradePesquisa::setData(index, value, role);
}
