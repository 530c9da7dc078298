#pragma once

#include "platform/report/Cloned.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

// A report definition is plain data: what the page looks like, which bands
// print when, and what each element shows. It is saved and loaded as JSON
// (DefinitionJson), laid out into pages by Report, and never draws itself.
// Every length is in millimetres, every font size and line weight in points.

namespace report {

/// A font of the report. The family is set explicitly (DejaVu by default, a
/// font the project installs) so that text widths, and with them the page
/// breaks, are the same on every machine.
struct Font {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const Font &) const = default;
};

enum class ElementKind { Label, Field, System, Aggregate, Memo, Line, Rectangle, Image, SubReport };
enum class HAlign { Left, Center, Right };

/// What a system element prints. PageNofM prints the element's text with
/// "{page}" and "{pages}" replaced ("Página {page} de {pages}" when empty).
enum class SystemValue { PageNumber, PageCount, PageNofM, Date, Time, DateTime };

enum class AggregateKind { Sum, Count };

/// The rows an aggregate covers. Group: the rows of a group (its level given
/// by Element::groupLevel, or the band's own group); Page: the detail rows
/// printed on the current page; Running: every detail row printed up to the
/// current page; Report: all rows. Group and Report totals are known before
/// the first of their rows prints, so they may stand in headers.
enum class AggregateScope { Group, Page, Running, Report };

/// Where a line element draws within its box.
enum class LinePosition { Top, Bottom, Left, Right };
enum class LineStyle { Solid, Dashed, Dotted };

struct SubReport;

/// One printed element of a band, at (x, y) from the band's top left corner.
struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;            ///< the name print hooks are registered by
    double x = 0, y = 0, width = 0, height = 0;

    QString text;            ///< label and memo text; the PageNofM pattern
    QString field;           ///< data, aggregate or image field
    QString source;          ///< a named side source (a one-row header source); empty: the band's rows
    QString format;          ///< display format ("#,0.00;-#,0.00", "0000", "dd/mm/yyyy")
    std::optional<Font> font; ///< unset: the definition's font
    HAlign align = HAlign::Left;
    QColor color = QColor(Qt::black);  ///< text, line and border colour
    QColor background;                  ///< fill; invalid means none
    bool stretch = false;    ///< grows with its word-wrapped text and pushes what lies below it
    bool wordWrap = false;   ///< wraps within its fixed box
    bool visible = true;
    bool blankWhenZero = false;

    SystemValue system = SystemValue::PageNumber;
    AggregateKind aggregate = AggregateKind::Sum;
    AggregateScope scope = AggregateScope::Group;
    int groupLevel = -1;     ///< -1: the band's own group, or the innermost one

    LinePosition linePosition = LinePosition::Top;
    LineStyle lineStyle = LineStyle::Solid;
    double lineWidth = 0.5;  ///< line and border weight; 0 draws no border

    QByteArray image;        ///< an embedded picture (PNG or JPEG bytes)
    bool keepAspect = true;

    Cloned<SubReport> subReport;
};

/// A horizontal strip of the page. A band grows when an element stretches;
/// a grown band may break across pages unless it keeps together.
struct Band {
    QString name;
    double height = 0;
    QColor background;
    bool visible = true;
    bool keepTogether = false;
    bool printOnFirstPage = true; ///< page header and footer only
    bool printOnLastPage = true;  ///< page header and footer only
    std::vector<Element> elements;

    bool isEmpty() const { return height <= 0 && elements.empty(); }
};

/// A break on the value of one field, with a header before and a footer after
/// each run of equal values.
struct Group {
    QString name;
    QString field;
    QString captionField;    ///< what the outline shows; empty: the break field
    bool newPage = false;    ///< each group after the first starts a page
    bool keepTogether = false;
    Band header;
    Band footer;
};

/// The bands printed over one row source: a report's own, or a sub-report's.
struct Body {
    Band title;
    std::vector<Group> groups; ///< outermost first
    Band detail;
    Band summary;
};

/// A nested report printed for each row of the band that holds it, over the
/// rows a named detail provider gives for that master row.
struct SubReport {
    QString source;
    Body body;
};

struct PageSetup {
    enum class Orientation { Portrait, Landscape };

    QString paper = QStringLiteral("A4"); ///< "A4", "Letter", "Legal" or "Custom"
    Orientation orientation = Orientation::Portrait;
    double width = 210, height = 297;     ///< portrait sizes
    double marginLeft = 6.35, marginTop = 6.35, marginRight = 6.35, marginBottom = 6.35;

    double pageWidth() const { return orientation == Orientation::Portrait ? width : height; }
    double pageHeight() const { return orientation == Orientation::Portrait ? height : width; }
    /// The portrait size of a named paper; false for an unknown name.
    static bool paperSize(const QString &paper, double &width, double &height);
};

/// What a report prints when its main source has no rows.
enum class EmptyData {
    BlankReport, ///< the page bands, title and summary, totals zero
    BlankPage,   ///< one empty page
    MessagePage  ///< the page bands and the definition's emptyText
};

struct PreviewOptions {
    int zoom = 100;          ///< percent
    bool outline = false;    ///< show the outline of pages and groups
    QString fileName = QStringLiteral("Report.pdf"); ///< proposed PDF file name
};

struct Definition {
    QString name;
    QString title;           ///< the document title (PDF and preview caption)
    PageSetup page;
    Font font;               ///< the font of every element that sets none
    EmptyData emptyData = EmptyData::BlankReport;
    QString emptyText;
    PreviewOptions preview;
    Band pageHeader;
    Band pageFooter;
    Body body;
};

} // namespace report
