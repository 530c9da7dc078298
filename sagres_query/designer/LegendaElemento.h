#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace report {
struct Element;
}

/// How the designer's page writes what an element holds inside its box: a
/// field's name (the longest words of a layout, in boxes sized for the printed
/// values) is never cut: the face shrinks down to a smallest readable size,
/// and below that the name breaks into lines between its words
/// ("codUnidade" "Orcamentaria") that may run below a low box.
struct LegendaElemento {
    QStringList linhas; ///< the text, one entry per line
    QFont fonte;        ///< the face it is written in

    /// The smallest face, in pixels.
    static constexpr int menorFonte = 7;

    /// What `e` shows ("VALOR", "Σ VALOR", a label's text) in a box of
    /// `caixa` pixels, starting from the face `natural`.
    static LegendaElemento de(const report::Element &e, QSizeF caixa, QFont natural);
    /// The text `e` shows, on one line.
    static QString texto(const report::Element &e);
};
