#pragma once

#include "sagres_query/kinds/TipoListagem.h"

#include <QWidget>
#include <memory>
#include <vector>

class QTableView;
namespace data {
class DataSet;
}
class ModeloGradeListagem;

/// The grid area of a listing: one grid per grid of the kind, each in a
/// captioned panel, stacked or side by side. The main grid shows the
/// listing's table; a nested grid shows the nested rows of the main grid's
/// selected row. Rows alternate light grey (odd) and white (even), the
/// selected cell is light orange with black text; a title click orders that
/// grid's own table by the column, ascending, and goes to its first row.
class GradesListagem : public QWidget {
    Q_OBJECT
public:
    GradesListagem(const TipoListagem &tipo, data::DataSet &tabela, QWidget *parent = nullptr);
    ~GradesListagem() override;

    /// Drops the models before the table is reloaded (nested tables go away
    /// with their rows) ...
    void desliga();
    /// ... and shows the table again afterwards.
    void liga();

    QTableView *grade(const QString &nome) const;

private:
    struct Grade {
        GradeListagem definicao;
        QTableView *vista = nullptr;
        std::unique_ptr<ModeloGradeListagem> modelo;
    };

    void mostra(Grade &grade, data::DataSet *tabela);
    void ligaAninhadas();
    void ordena(Grade &grade, int coluna);

    const TipoListagem &m_tipo;
    data::DataSet &m_tabela;
    std::vector<Grade> m_grades;
};
