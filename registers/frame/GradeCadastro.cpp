/*
 * Builds the title label and the editable grid setup that register screens share.
 */
#include "registers/frame/GradeCadastro.h"

#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

QLabel *CriaTituloCadastro(const QString &texto, QWidget *parent)
{
    auto *titulo = new QLabel(texto, parent);
    titulo->setObjectName(QStringLiteral("pTitulo"));
    titulo->setMinimumHeight(32);
    // The look is fixed here and does not follow the application's style.
    titulo->setStyleSheet(QStringLiteral("QLabel { background: #008080; color: white; font-weight: bold;"
                                         " font-size: 12pt; border: 1px solid #004040; }"));
    return titulo;
}

void PreparaGradeCadastro(QTableView &grade, ModeloGradePesquisa &modelo)
{
    // The pick-list setup runs first, so the settings below are the ones left in force.
    PreparaGradePesquisa(grade, modelo);
    modelo.setReadOnly(false);
    // A refused cell edit reaches the application's exception handler instead of failing silently.
    modelo.onError = [](std::exception_ptr erro) { TrataExcecao(erro); };
    grade.setSelectionBehavior(QAbstractItemView::SelectItems);
    grade.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grade.setWordWrap(false);
    // Row height follows the font: a 14-pixel font gives 20-pixel rows.
    grade.verticalHeader()->setDefaultSectionSize(grade.fontMetrics().height() + 6);
}
