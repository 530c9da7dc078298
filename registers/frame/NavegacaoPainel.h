#pragma once

#include <QObject>

class QWidget;

/// The keys of a register's edit panel: Enter and arrow down move the focus
/// to the next control, arrow up to the previous one; in a drop-down list
/// the arrows choose the item and Enter moves on. Installed on each
/// control of the panel (its parent owns the filter).
class NavegacaoPainel : public QObject {
    Q_OBJECT
public:
    explicit NavegacaoPainel(QWidget &painel);
    /// Makes `controle` follow the panel's keys.
    void Acompanha(QWidget &controle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
