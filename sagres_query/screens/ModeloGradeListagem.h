#pragma once

#include "platform/data/DataSetTableModel.h"

#include <QStringList>

/// A listing grid's model: the dataset's model with the titles the grid sets
/// for some of its columns (an empty title keeps the field's label).
class ModeloGradeListagem : public data::DataSetTableModel {
    Q_OBJECT
public:
    ModeloGradeListagem(data::DataSet &dataSet, QStringList titulos, QObject *parent = nullptr)
        : DataSetTableModel(dataSet, parent), m_titulos(std::move(titulos))
    {
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && !m_titulos.value(section).isEmpty())
            return m_titulos.value(section);
        return DataSetTableModel::headerData(section, orientation, role);
    }

private:
    QStringList m_titulos;
};
