#include "registers/frame/DelegadoGradeCadastro.h"

#include <QApplication>
#include <QPainter>

DelegadoGradeCadastro::DelegadoGradeCadastro(PaletaCadastro paleta, QObject *parent)
    : QStyledItemDelegate(parent), m_paleta(paleta)
{
}

DelegadoGradeCadastro::Pintura DelegadoGradeCadastro::pinturaDaCelula(int row, int column, bool selecionada) const
{
    if (destaqueLinha) {
        if (const std::optional<QColor> destaque = destaqueLinha(row))
            return {*destaque, selecionada};
    }
    if (destaqueCelula && !selecionada) {
        if (const std::optional<QColor> destaque = destaqueCelula(row, column))
            return {*destaque, false};
    }
    EstadoCelula estado;
    // Record numbers count from 1: the first row is record 1, an odd one.
    estado.registroImpar = row % 2 == 0;
    estado.selecionada = selecionada;
    estado.colunaCodigoTCE = column == colunaCodigoTCE;
    estado.codigoAusente = codigoAusente && codigoAusente(row);
    return {CorDaCelula(m_paleta, estado), false};
}

void DelegadoGradeCadastro::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem opcao(option);
    initStyleOption(&opcao, index);
    const bool selecionada = opcao.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const Pintura pintura = pinturaDaCelula(index.row(), index.column(), selecionada);

    painter->fillRect(opcao.rect, pintura.fundo);
    opcao.backgroundBrush = pintura.fundo;
    opcao.font.setBold(pintura.negrito);
    opcao.palette.setColor(QPalette::Text, Qt::black);
    opcao.palette.setColor(QPalette::HighlightedText, Qt::black);
    opcao.palette.setColor(QPalette::Highlight, pintura.fundo);
    // The style would paint its own selection over the frame's colours.
    opcao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QWidget *grade = opcao.widget;
    QStyle *estilo = grade ? grade->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, grade);
}
