#include "sagres_files/screen/GradeErros.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

ModeloGradeErros::ModeloGradeErros(data::DataSetTableModel &erros, QObject *parent)
    : QIdentityProxyModel(parent), m_erros(erros)
{
    setSourceModel(&erros);
}

QString ModeloGradeErros::textoInteiro(const QModelIndex &index) const
{
    const data::DataSet &log = m_erros.dataSet();
    const int campo = m_erros.fieldAt(index.column());
    const int solucao = log.fieldIndex(u"SOLUCAO"_s);
    // The grid's SOLUÇÃO is the solution cut to 250 characters; the stored
    // rows hold it whole (a row being inserted has only its shown text).
    if (campo >= 0 && solucao >= 0 && log.field(campo).fieldName() == u"CORRIGIR"_s && log.insertionRow() < 0
        && index.row() < log.recordCount())
        return log.field(solucao).displayTextOf(log.rowValue(index.row(), solucao));
    return QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
}

QVariant ModeloGradeErros::data(const QModelIndex &index, int role) const
{
    if (role != Qt::ToolTipRole)
        return QIdentityProxyModel::data(index, role);
    const QString texto = textoInteiro(index).trimmed();
    if (texto.isEmpty())
        return {};
    // As rich text the tip wraps to a readable width instead of running off
    // the screen in one line.
    return u"<p>"_s + texto.toHtmlEscaped() + u"</p>"_s;
}

void MostraTextosInteiros(QTableView &grade, std::function<void()> aoMedir)
{
    grade.setWordWrap(true);
    grade.setTextElideMode(Qt::ElideNone);
    grade.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel); // a row may be taller than the grid
    auto *medida = new QTimer(&grade);
    medida->setSingleShot(true);
    medida->setInterval(100);
    QObject::connect(medida, &QTimer::timeout, &grade, [&grade, aoMedir = std::move(aoMedir)] {
        grade.resizeRowsToContents();
        if (aoMedir)
            aoMedir();
    });
    // A run adds rows one by one: the rows are measured once it pauses.
    const auto remede = [medida] {
        if (!medida->isActive())
            medida->start();
    };
    QObject::connect(grade.horizontalHeader(), &QHeaderView::sectionResized, medida, remede);
    if (QAbstractItemModel *modelo = grade.model()) {
        QObject::connect(modelo, &QAbstractItemModel::modelReset, medida, remede);
        QObject::connect(modelo, &QAbstractItemModel::rowsInserted, medida, remede);
        QObject::connect(modelo, &QAbstractItemModel::dataChanged, medida, remede);
    }
}

int AlturaLinhasInteiras(const QTableView &grade, int linhas)
{
    std::vector<int> alturas;
    for (int r = 0; r < grade.model()->rowCount(); ++r)
        alturas.push_back(grade.rowHeight(r));
    std::sort(alturas.begin(), alturas.end(), std::greater<>());
    alturas.resize(std::size_t(linhas), 2 * grade.fontMetrics().lineSpacing() + 6);
    int altura = grade.horizontalHeader()->sizeHint().height() + 2 * grade.frameWidth();
    for (const int linha : alturas)
        altura += linha;
    if (grade.horizontalScrollBar()->isVisible())
        altura += grade.horizontalScrollBar()->height();
    return altura;
}
