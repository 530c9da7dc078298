#pragma once

#include "registers/frame/ControleDados.h"

#include <QLineEdit>

/// A line edit of a register's edit panel, bound to one field.
class EditDados : public QLineEdit, public ControleDados {
    Q_OBJECT
public:
    explicit EditDados(QWidget *parent = nullptr);

protected:
    QString textoControle() const override { return text(); }
    void mostraTexto(const QString &texto) override { setText(texto); }
};
