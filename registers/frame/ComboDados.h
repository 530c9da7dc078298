#pragma once

#include "registers/frame/ControleDados.h"

#include <QComboBox>

/// A drop-down list of a register's edit panel, bound to one text field: the
/// chosen item's text is stored; a stored text that is no item is still shown.
class ComboDados : public QComboBox, public ControleDados {
    Q_OBJECT
public:
    explicit ComboDados(QWidget *parent = nullptr);

protected:
    QString textoControle() const override { return currentText(); }
    void mostraTexto(const QString &texto) override;
};
