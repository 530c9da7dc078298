#pragma once

#include "platform/data/DataSetTableModel.h"

#include <QFont>
#include <map>
#include <optional>

class QTableView;

/// The grid model of the pick lists: the dataset's rows on alternating
/// colours (15134703 for odd record numbers, 15726583 for even), read-only,
/// with column titles that may carry their own text, font and alignment.
/// The dataset must outlive the model.
class ModeloGradePesquisa : public data::DataSetTableModel {
    Q_OBJECT
public:
    explicit ModeloGradePesquisa(data::DataSet &dataSet, QObject *parent = nullptr);

    /// Gives `column` the title `text`, drawn in `font` (else the header's)
    /// with `alignment`.
    void setTitulo(int column, const QString &text, std::optional<QFont> font = std::nullopt,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Titulo {
        QString text;
        std::optional<QFont> font;
        Qt::Alignment alignment;
    };
    std::map<int, Titulo> m_titulos;
};

/// A colour given as the product's $BBGGRR number.
QColor CorTColor(int bgr);

/// Gives a pick list's grid its look (whole-row selection in 10280695 with
/// black text, titles in white on a gradient) and keeps the grid's current
/// row and the dataset's cursor together.
void PreparaGradePesquisa(QTableView &grade, ModeloGradePesquisa &modelo);
