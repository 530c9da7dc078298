#include "core/forms/Modos.h"

#include "core/forms/Tag.h"
#include "core/forms/JanelaComComandos.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QToolButton>

namespace {

/// How a control answers the mode switch.
enum class Papel {
    Entrada,       ///< edits and memos: enabled and window-coloured only while editing
    EntradaDados,  ///< data-aware combo or date edit: also read-only while browsing
    Marcavel,      ///< check boxes and speed buttons: enabled only while editing
    Confirmacao,   ///< the OK and cancel buttons: enabled only while editing
    Navegacao,     ///< every other button: enabled only while browsing
    Nenhum
};

// The original told its button classes apart by name; a push button here
// stands for all three, so the names of each class count.
const QSet<QString> nomesConfirmacao = {
    QStringLiteral("BTNOK"),  QStringLiteral("BTNCANCELAR"), QStringLiteral("BITOK"),
    QStringLiteral("BITCANCELAR"), QStringLiteral("BTNPASTA1"), QStringLiteral("BTNPASTA2"),
};

const QColor cinzaClaro(232, 232, 232); // TColor 15263976

bool ligadoADados(const QWidget *w)
{
    return w->inherits("TEvDBDateEdit") || w->property("dataAware").toBool();
}

/// Parts of a compound control (a combo's or spin box's own edit, a date
/// edit's calendar button) follow it.
bool parteDeOutroControle(const QWidget *w, const QWidget *form)
{
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) || ligadoADados(p)
            || p->inherits("TEvCustomDateEdit"))
            return true;
    }
    return false;
}

Papel papelDe(const QWidget *w)
{
    if (ligadoADados(w))
        return Papel::EntradaDados;
    if (qobject_cast<const QComboBox *>(w))
        return Tag(w) == TagPadrao ? Papel::Nenhum : Papel::Entrada;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return Papel::Entrada;
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QToolButton *>(w))
        return Papel::Marcavel;
    if (qobject_cast<const QPushButton *>(w))
        return nomesConfirmacao.contains(w->objectName().toUpper()) ? Papel::Confirmacao : Papel::Navegacao;
    return Papel::Nenhum;
}

void pinta(QWidget *w, bool edicao)
{
    QPalette cores = w->palette();
    cores.setColor(QPalette::Base, edicao ? QPalette().color(QPalette::Base) : cinzaClaro);
    w->setPalette(cores);
}

void aplica(QWidget *w, Papel papel, bool edicao)
{
    switch (papel) {
    case Papel::EntradaDados:
        w->setProperty("readOnly", !edicao);
        [[fallthrough]];
    case Papel::Entrada:
        w->setEnabled(edicao);
        pinta(w, edicao);
        break;
    case Papel::Marcavel:
    case Papel::Confirmacao:
        w->setEnabled(edicao);
        break;
    case Papel::Navegacao:
        w->setEnabled(!edicao);
        break;
    case Papel::Nenhum:
        break;
    }
}

void mudaModo(QWidget *form, bool edicao)
{
    if (!form)
        return;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!parteDeOutroControle(w, form))
            aplica(w, papelDe(w), edicao);
    }
    if (qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
        if (auto *principal = dynamic_cast<JanelaComComandos *>(form->window()))
            principal->HabilitaComandos(!edicao);
    }
}

} // namespace

void ModoConsulta(QWidget *form)
{
    mudaModo(form, false);
}

void ModoEdicao(QWidget *form)
{
    mudaModo(form, true);
}
