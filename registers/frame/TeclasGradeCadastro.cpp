/*
 * Maps F2, F3, Enter and double click on a register grid to optional callbacks run under the
 * application's error handler.
 */
#include "registers/frame/TeclasGradeCadastro.h"

#include "core/errors/Aplicacao.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TeclasGradeCadastro::TeclasGradeCadastro(QAbstractItemView &grade) : QObject(&grade)
{
    grade.installEventFilter(this);
    connect(&grade, &QAbstractItemView::doubleClicked, this, [this] {
        if (aoDuploClique)
            Protegido(aoDuploClique);
    });
}

bool TeclasGradeCadastro::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *tecla = static_cast<QKeyEvent *>(event);
    const std::function<void()> *acao = nullptr;
    // Modifiers are not checked, so Shift+F2 acts as F2.
    switch (tecla->key()) {
    case Qt::Key_F2: acao = &aoF2; break;
    case Qt::Key_F3: acao = &aoF3; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: acao = &aoEnter; break;
    default: break;
    }
    // A key with no callback set goes on to the grid as usual.
    if (!acao || !*acao)
        return QObject::eventFilter(watched, event);
    Protegido(*acao);
    // A handled key is consumed, so the grid never sees it.
    return true;
}
