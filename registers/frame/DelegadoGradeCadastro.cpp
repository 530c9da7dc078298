/*
 * Paints and edits register grid cells. pinturaDaCelula picks a cell's colour in a fixed order:
 * the register's own painting, then a row highlight, then a cell highlight on unselected cells,
 * then the palette with alternating rows and the court-code state. paint draws the text over that
 * colour with the style's selection suppressed. Line editors get the column's input mask or, for
 * integer fields, a digit-only validator, and setModelData writes masked text back only when the
 * user changed it and filled every position.
 */
#include "registers/frame/DelegadoGradeCadastro.h"

#include "core/errors/Aplicacao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"
#include "platform/data/DatabaseError.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

/// Enough digits for any integer field, few enough that the number always
/// converts: a value too large meets the field's range check, whose message
/// the user can read, never a conversion error.
const QRegularExpression soDigitos(QStringLiteral("[0-9]{0,18}"));

// False for a model that is not a DataSetTableModel or a column without a field, so such cells get
// no validator.
bool campoInteiro(const QModelIndex &index)
{
    const auto *modelo = qobject_cast<const data::DataSetTableModel *>(index.model());
    const int campo = modelo ? modelo->fieldAt(index.column()) : -1;
    return campo >= 0 && data::isIntegerType(modelo->dataSet().fieldDefs()[std::size_t(campo)].type);
}

int digitosEm(const QString &texto)
{
    return int(std::count_if(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }));
}

/// The digit positions of a mask ("0.0.00.00.00;_" has eight).
int posicoesDaMascara(const QString &mascara)
{
    // Only the part before ';' is counted, and only '0' and '9' count as positions; separators
    // such as '.' do not.
    const QString posicoes = mascara.section(QLatin1Char(';'), 0, 0);
    return int(std::count_if(posicoes.begin(), posicoes.end(), [](QChar c) { return c == u'0' || c == u'9'; }));
}

} // namespace

DelegadoGradeCadastro::DelegadoGradeCadastro(PaletaCadastro paleta, QObject *parent)
    : QStyledItemDelegate(parent), m_paleta(paleta)
{
}

DelegadoGradeCadastro::Pintura DelegadoGradeCadastro::pinturaDaCelula(int row, int column, bool selecionada) const
{
    if (pinturaPropria)
        return pinturaPropria(row, column, selecionada);
    if (destaqueLinha) {
        if (const std::optional<QColor> destaque = destaqueLinha(row))
            return {*destaque, selecionada};
    }
    // Selected cells skip the cell highlight and fall through to the palette.
    if (destaqueCelula && !selecionada) {
        if (const std::optional<QColor> destaque = destaqueCelula(row, column))
            return {*destaque, false};
    }
    EstadoCelula estado;
    // Record numbers count from 1: the first row is record 1, an odd one.
    estado.registroImpar = row % 2 == 0;
    estado.selecionada = selecionada;
    estado.colunaCodigoTCE = column == colunaCodigoTCE;
    // With no codigoAusente set, no row is treated as missing its code.
    estado.codigoAusente = codigoAusente && codigoAusente(row);
    return {CorDaCelula(m_paleta, estado), false};
}

void DelegadoGradeCadastro::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem opcao(option);
    initStyleOption(&opcao, index);
    // A focused cell counts as selected even when it is not in the selection.
    const bool selecionada = opcao.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const Pintura pintura = pinturaDaCelula(index.row(), index.column(), selecionada);

    painter->fillRect(opcao.rect, pintura.fundo);
    opcao.backgroundBrush = pintura.fundo;
    opcao.font.setBold(pintura.negrito);
    opcao.palette.setColor(QPalette::Text, Qt::black);
    opcao.palette.setColor(QPalette::HighlightedText, Qt::black);
    // Highlight is set to the cell's own colour too, so any highlight the style still paints
    // matches the fill.
    opcao.palette.setColor(QPalette::Highlight, pintura.fundo);
    // The style would paint its own selection over the frame's colours.
    opcao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QWidget *grade = opcao.widget;
    // Without a widget in the option, the application style draws the item.
    QStyle *estilo = grade ? grade->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, grade);
}

QWidget *DelegadoGradeCadastro::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *linha = qobject_cast<QLineEdit *>(editor);
    if (!linha)
        return editor;
    // A mask wins over the integer validator, so a masked integer column is limited by its mask
    // alone.
    if (const auto mascara = mascaraColuna.constFind(index.column()); mascara != mascaraColuna.cend())
        linha->setInputMask(*mascara);
    else if (campoInteiro(index))
        linha->setValidator(new QRegularExpressionValidator(soDigitos, linha));
    return editor;
}

void DelegadoGradeCadastro::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *linha = qobject_cast<QLineEdit *>(editor);
    const auto mascara = mascaraColuna.constFind(index.column());
    // Unmasked columns and editors that are not line edits use the default write-back.
    if (!linha || mascara == mascaraColuna.cend()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A stored code longer than the mask shows cut in the editor: only what
    // the user typed is written back.
    if (!linha->isModified())
        return;
    const int digitos = digitosEm(linha->text());
    // With no digits, only the mask's separators are left, and the cell is cleared.
    if (digitos == 0) {
        model->setData(index, QString());
        return;
    }
    // For example, three digits typed into "0.0.00.00.00;_" are fewer than eight, so the error is
    // reported and the model keeps its old value.
    if (digitos < posicoesDaMascara(*mascara)) {
        TrataExcecao(std::make_exception_ptr(
            data::DatabaseError(QStringLiteral("Invalid input value.  Use escape key to abandon changes"))));
        return;
    }
    // The stored text keeps the mask's separators, as in "1.2.34.56.78".
    model->setData(index, linha->text());
}
