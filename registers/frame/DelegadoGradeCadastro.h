#pragma once

#include "registers/frame/PaletaCadastro.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

/// Paints the cells of a register grid or pick list with the frame's
/// palette (CorDaCelula), black text, before the default drawing of the text,
/// and edits its cells: an integer field takes digits only, typed or pasted;
/// a column with an edit mask takes what the mask lets through.
/// The grid's own model and selection are left untouched.
class DelegadoGradeCadastro : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoGradeCadastro(PaletaCadastro paleta = PaletaCadastro::Padrao(), QObject *parent = nullptr);

    /// The model column that holds the court code; -1 when the grid has none.
    int colunaCodigoTCE = -1;
    /// Whether the row's court code is empty or unknown; unset: never.
    std::function<bool(int row)> codigoAusente;
    /// A colour for the whole row that wins over the palette, with the text
    /// of a selected row of that kind in bold (the budget-revenue list's
    /// synthetic accounts); unset or empty: the palette.
    std::function<std::optional<QColor>(int row)> destaqueLinha;
    /// A colour for one cell that is not selected (an empty required cell);
    /// unset or empty: the palette.
    std::function<std::optional<QColor>(int row, int column)> destaqueCelula;

    /// The edit mask of a column, in the line edit's syntax (optional digits
    /// "0", blank "_"): a text with some but not all of its digits is refused
    /// with the platform's invalid-input error; one with none is stored empty;
    /// an editor left untouched writes nothing back.
    QHash<int, QString> mascaraColuna;

    /// The brush and font weight a cell gets in a given state.
    struct Pintura {
        QColor fundo;
        bool negrito = false;
    };
    /// A register's own painting, which wins over everything above when set.
    std::function<Pintura(int row, int column, bool selecionada)> pinturaPropria;
    Pintura pinturaDaCelula(int row, int column, bool selecionada) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    PaletaCadastro m_paleta;
};
