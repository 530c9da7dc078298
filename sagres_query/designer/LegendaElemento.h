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
/// values) shrinks down to the program's smallest text size, and below that
/// breaks into as many lines as the box holds, between its words
/// ("codUnidade" "Orcamentaria"); what still does not fit is cut short in its
/// middle with "…" (the page's tip then gives the whole name).
struct LegendaElemento {
    QStringList linhas;  ///< the text, one entry per line
    QFont fonte;         ///< the face it is written in
    bool cortada = false; ///< cut short: the text is not whole

    /// The smallest face, in pixels: 8 points at the screens' 96 dots per
    /// inch, the smallest text the program's screens write (the banner's
    /// "Sair", the calendar).
    static constexpr int menorFonte = 11;

    /// What `e` shows ("VALOR", "Σ VALOR", a label's text) in a box of
    /// `caixa` pixels, starting from the face `natural`.
    static LegendaElemento de(const report::Element &e, QSizeF caixa, QFont natural);
    /// The text `e` shows, on one line.
    static QString texto(const report::Element &e);
};
