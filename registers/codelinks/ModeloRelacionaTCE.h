#pragma once

#include "core/lookup/ModeloGradePesquisa.h"

#include <functional>

/// The grid model of a code-relating register: the court code typed in its
/// first column goes through `aceitaCodigo` before it reaches the row.
class ModeloRelacionaTCE : public ModeloGradePesquisa {
    Q_OBJECT
public:
    ModeloRelacionaTCE(data::DataSet &dataSet, std::function<bool(const QString &)> aceitaCodigo,
                       QObject *parent = nullptr);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    std::function<bool(const QString &)> m_aceitaCodigo;
};
