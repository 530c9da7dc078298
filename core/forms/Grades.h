#pragma once

#include <QString>

namespace data {
class DataSet;
}

/// Replaces the dataset's index definitions by "idx"+campo+"Asc" (plain) and
/// "idx"+campo+"Dec" (descending) and selects the ascending one.
void CriaIndicesColuna(data::DataSet &dataSet, const QString &campo);

/// The click on a grid title: the first click on a column sorts ascending by
/// it, the next click on the same column descending, the next ascending again;
/// a click on another column starts over ascending. The cursor goes to the
/// first record. Nothing happens without an open dataset.
void OrdenaColunaGrid(data::DataSet *dataSet, const QString &campo);
