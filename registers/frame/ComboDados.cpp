#include "registers/frame/ComboDados.h"

#include <QLineEdit>
#include <QSignalBlocker>

ComboDados::ComboDados(QWidget *parent) : QComboBox(parent)
{
    setProperty("dataAware", true);
    // Editable only to show a stored text that is no item; typing is refused.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { alteradoPeloUsuario(); });
}

void ComboDados::mostraTexto(const QString &texto)
{
    const QSignalBlocker bloqueio(this);
    // The stored text may be an item cut to the column's width.
    const int item = texto.isEmpty() ? -1 : findText(texto, Qt::MatchStartsWith);
    setCurrentIndex(item);
    if (item < 0)
        setEditText(texto);
}
