/*
 * Builds report definitions in few words and reads laid-out documents back as text lines, so tests
 * can state the expected output as plain strings. The element builders give every element a 4 mm
 * height and build on one another: sum starts from field, while memo and system start from label,
 * and each then changes its kind and a few fields. band, group and definition wrap those elements
 * into a Body and a Definition with margins, and rows wraps field names and values into an owned
 * RowsDataSource. pageLines, allLines and pageOf read a Document's TextItems, gathering texts into
 * lines by their top edge.
 */
#pragma once

#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "platform/report/RowsDataSource.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <ostream>

// Lets test failures print Qt texts.
inline std::ostream &operator<<(std::ostream &out, const QString &text) { return out << text.toStdString(); }
// GoogleTest calls PrintTo for values in failure messages; the quotes make leading or trailing
// spaces visible.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

// Short ways to write report definitions and read laid-out pages in tests.
namespace reportbuild {

using namespace report;

inline Element label(double x, double y, double width, const QString &text, const QString &name = {})
{
    Element element;
    element.kind = ElementKind::Label;
    element.name = name;
    element.x = x, element.y = y, element.width = width, element.height = 4;
    element.text = text;
    return element;
}

inline Element field(double x, double y, double width, const QString &name, const QString &format = {},
                     HAlign align = HAlign::Left)
{
    Element element;
    element.kind = ElementKind::Field;
    element.name = name;
    element.x = x, element.y = y, element.width = width, element.height = 4;
    element.field = name;
    element.format = format;
    element.align = align;
    return element;
}

inline Element sum(double x, double y, const QString &name, AggregateScope scope = AggregateScope::Group,
                   int level = -1)
{
    // The field stays the summed column while the element name gets a sum_ prefix, e.g. sum(100,
    // 0, "VALOR") sums VALOR as an element named sum_VALOR.
    Element element = field(x, y, 30, name, QStringLiteral("#,0.00;-#,0.00"), HAlign::Right);
    element.kind = ElementKind::Aggregate;
    element.scope = scope;
    element.groupLevel = level;
    element.name = QStringLiteral("sum_") + name;
    return element;
}

inline Element memo(double x, double y, double width, const QString &text)
{
    Element element = label(x, y, width, text);
    element.kind = ElementKind::Memo;
    element.stretch = true;
    return element;
}

inline Element system(double x, double y, SystemValue value, const QString &format = {})
{
    Element element = label(x, y, 50, QString());
    element.kind = ElementKind::System;
    element.system = value;
    // PageNofM takes its pattern from text; every other system value takes it from format.
    if (value == SystemValue::PageNofM)
        element.text = format;
    else
        element.format = format;
    return element;
}

inline Band band(double height, std::vector<Element> elements, const QString &name = {})
{
    Band result;
    result.name = name;
    result.height = height;
    result.elements = std::move(elements);
    return result;
}

inline Group group(const QString &field, Band header, Band footer)
{
    Group result;
    result.name = field;
    result.field = field;
    result.header = std::move(header);
    result.footer = std::move(footer);
    return result;
}

/// An A4 portrait definition with 10 mm margins and the given body.
inline Definition definition(Body body)
{
    Definition result;
    result.name = QStringLiteral("test");
    // With 10 mm on every side, the tests expect body content between y 10 and y 287 on the A4
    // page.
    result.page.marginLeft = result.page.marginTop = result.page.marginRight = result.page.marginBottom = 10;
    result.body = std::move(body);
    return result;
}

inline std::unique_ptr<RowsDataSource> rows(QStringList fields, std::vector<RowsDataSource::Row> values)
{
    return std::make_unique<RowsDataSource>(std::move(fields), std::move(values));
}

// The parse result is dereferenced without a check, so the text must be a decimal that parses,
// such as "10.00".
inline fb::Value money(const char *text) { return fb::Value(*text::Decimal::parse(QString::fromUtf8(text))); }

/// The text lines of a page, top to bottom: texts at the same height joined
/// by " | " from left to right.
inline QStringList pageLines(const Document &document, int page)
{
    // Keys are tops in hundredths of a millimetre, rounded: a top of 10.0 becomes key 1000, and
    // texts whose tops round to the same key share a line. std::map keeps the lines ordered top to
    // bottom.
    std::map<long, std::vector<std::pair<double, QString>>> lines;
    // at() throws std::out_of_range for a page past the end; items other than text, such as fill
    // rectangles, are skipped.
    for (const Item &item : document.pages.at(std::size_t(page)).items)
        if (const auto *text = std::get_if<TextItem>(&item))
            lines[std::lround(text->box.top() * 100)].emplace_back(text->box.left(), text->text);
    QStringList result;
    for (auto &[top, texts] : lines) {
        // Pairs sort by left edge first, so texts read left to right; equal left edges fall back
        // to comparing the texts.
        std::sort(texts.begin(), texts.end());
        QStringList parts;
        for (const auto &text : texts)
            parts << text.second;
        result << parts.join(QStringLiteral(" | "));
    }
    return result;
}

/// Every text line of the document, page after page.
inline QStringList allLines(const Document &document)
{
    QStringList result;
    for (int p = 0; p < document.pageCount(); ++p)
        result << pageLines(document, p);
    return result;
}

/// The page (from 0) whose lines hold a line equal to `line`; -1 when none.
inline int pageOf(const Document &document, const QString &line)
{
    // Pages are scanned in order and the first match returns, so a line repeated on later pages
    // reports the earliest page.
    for (int p = 0; p < document.pageCount(); ++p)
        if (pageLines(document, p).contains(line))
            return p;
    return -1;
}

} // namespace reportbuild
