/*
 * Shows the court description of a grid's current code under a fixed caption. Acompanha binds the
 * panel to a grid and to a code getter. The grid's clicks and key releases both call Atualiza,
 * which reads the description from the court table.
 */
#include "registers/frame/PainelDescricaoTCE.h"

#include "core/errors/Aplicacao.h"
#include "registers/courttables/ConsultaTabelaTCE.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

PainelDescricaoTCE::PainelDescricaoTCE(const ConsultaTabelaTCE &tabela, QWidget *parent)
    : QWidget(parent), m_tabela(tabela)
{
    setObjectName(QStringLiteral("PainelDescricaoTCE"));
    auto *rotulo = new QLabel(QStringLiteral("TCE-PB: "), this);
    rotulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    m_descricao = new QLabel(this);
    m_descricao->setObjectName(QStringLiteral("lblDescricaoTCE"));
    m_descricao->setTextFormat(Qt::PlainText);
    // A long court description wraps instead of widening the register past the screen.
    m_descricao->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(rotulo);
    // Stretch 1 gives the description all the width the caption leaves free.
    layout->addWidget(m_descricao, 1);
}

void PainelDescricaoTCE::Acompanha(QAbstractItemView &grade, std::function<QString()> codigoAtual)
{
    m_grade = &grade;
    m_codigoAtual = std::move(codigoAtual);
    grade.installEventFilter(this);
    // Errors raised while refreshing go to the application's handler instead of escaping the
    // signal.
    connect(&grade, &QAbstractItemView::clicked, this, [this] { Protegido([this] { Atualiza(); }); });
}

void PainelDescricaoTCE::Atualiza()
{
    // With no getter, or with the court file absent, the label keeps its last text.
    if (m_codigoAtual && m_tabela.ArquivoExiste())
        m_descricao->setText(m_tabela.TextoPainel(m_codigoAtual()));
}

QString PainelDescricaoTCE::texto() const
{
    return m_descricao->text();
}

bool PainelDescricaoTCE::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grade && event->type() == QEvent::KeyRelease)
        Protegido([this] { Atualiza(); });
    // The key release is never consumed, so the grid still receives it.
    return QWidget::eventFilter(watched, event);
}
