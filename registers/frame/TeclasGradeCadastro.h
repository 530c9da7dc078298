#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;

/// The keys of a register grid: F2 opens the court pick list of the current
/// row, F3 the retention-type list (table relations), Enter and a double
/// click the row's own action where the register has one. Installed as an
/// event filter on the grid, which owns it; an unset action leaves the key
/// to the grid.
class TeclasGradeCadastro : public QObject {
    Q_OBJECT
public:
    explicit TeclasGradeCadastro(QAbstractItemView &grade);

    std::function<void()> aoF2;
    std::function<void()> aoF3;
    std::function<void()> aoEnter;
    std::function<void()> aoDuploClique;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
