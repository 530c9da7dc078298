#pragma once

#include <QIdentityProxyModel>
#include <functional>

class QTableView;

namespace data {
class DataSetTableModel;
}

/// The error grid's view of the error log: the log's columns as they are,
/// and over each cell the whole of its text, wrapped to a readable width
/// (for SOLUÇÃO the whole SOLUCAO, of which the column shows only the first
/// 250 characters).
class ModeloGradeErros : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit ModeloGradeErros(data::DataSetTableModel &erros, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// The whole text of a cell: what the mouse shows over it.
    QString textoInteiro(const QModelIndex &index) const;

private:
    data::DataSetTableModel &m_erros;
};

/// Makes the grid show long texts in full on screen: they wrap inside their
/// columns and each row grows to its longest text, measured again (once the
/// burst is over) whenever the rows or a column's width change; `aoMedir`
/// runs after each measuring.
void MostraTextosInteiros(QTableView &grade, std::function<void()> aoMedir = {});

/// The grid's height that shows its `linhas` tallest rows whole at once,
/// whichever `linhas` rows it scrolls to: titles, frame and a sideways bar
/// included. Rows not there yet count as two lines of text.
int AlturaLinhasInteiras(const QTableView &grade, int linhas);
