#pragma once

#include "registers/frame/ControleDados.h"

#include <QLineEdit>

/// A line edit of a register's edit panel, bound to one field. Esc first
/// undoes what was typed; an Esc on an unchanged input goes on to the window.
class EditDados : public QLineEdit, public ControleDados {
    Q_OBJECT
public:
    explicit EditDados(QWidget *parent = nullptr);

protected:
    QString textoControle() const override { return text(); }
    void mostraTexto(const QString &texto) override { setText(texto); }
    void keyPressEvent(QKeyEvent *event) override;
};
