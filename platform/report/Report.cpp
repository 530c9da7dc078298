/*
 * Turns a report definition and its data sources into a laid-out Document. layout reads every
 * source into memory, registers side tables and detail providers with a LayoutContext, and lays
 * the body out into segments. BodyLayout passes segments to the Paginator through a flush
 * callback, and the Paginator fills document pages and is finished last.
 */
#include "platform/report/Report.h"

#include "platform/report/BodyLayout.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/Paginator.h"
#include "platform/report/RowTable.h"

namespace report {

Report::Report(Definition definition) : m_definition(std::move(definition)) {}

Report::~Report() = default;

void Report::setSource(std::unique_ptr<DataSource> source)
{
    m_source = std::move(source);
}

void Report::setSideSource(const QString &name, std::unique_ptr<DataSource> source)
{
    m_sides.insert(name, std::shared_ptr<DataSource>(std::move(source)));
}

void Report::setDetailProvider(const QString &name, DetailProvider provider)
{
    m_details.insert(name, std::move(provider));
}

Document Report::layout()
{
    const PageSetup &page = m_definition.page;
    Document document;
    // An empty title falls back to the definition's name.
    document.title = m_definition.title.isEmpty() ? m_definition.name : m_definition.title;
    document.pageWidth = page.pageWidth();
    document.pageHeight = page.pageHeight();
    document.preview = m_definition.preview;

    LayoutContext context(m_definition, m_hooks, document);
    context.setPrintedAt(m_printedAt.isValid() ? m_printedAt : QDateTime::currentDateTime());
    for (auto side = m_sides.cbegin(); side != m_sides.cend(); ++side)
        context.addSide(side.key(), RowTable::read(**side));
    for (auto detail = m_details.cbegin(); detail != m_details.cend(); ++detail)
        context.addDetail(detail.key(), *detail);
    // Without a main source the report lays out as having no rows.
    const RowTable main = m_source ? RowTable::read(*m_source) : RowTable();

    // Page bands total the rows placed on each page: watch the columns they sum.
    ColumnMap pageColumns;
    // Each page header and footer aggregate whose column maps to 0 or above is registered with the
    // totals, so per-page sums can be kept.
    for (const Band *band : {&m_definition.pageHeader, &m_definition.pageFooter}) {
        BodyLayout::mapColumns(*band, main, pageColumns);
        for (const Element &element : band->elements)
            if (element.kind == ElementKind::Aggregate && pageColumns[&element] >= 0)
                context.totals().watch(pageColumns[&element]);
    }

    const double width = page.pageWidth() - page.marginLeft - page.marginRight;
    BodyLayout bodies(context);
    Paginator pages(context, bodies, main, pageColumns);
    // Laid segments go straight to the paginator. The lambda holds pages by reference, which is
    // fine because both objects live until layout returns.
    bodies.setFlush([&pages](std::vector<Segment> &laid) { pages.place(laid); });
    std::vector<Segment> segments;
    Element message;
    // A blank page skips the paginator entirely: one empty page and a single outline entry
    // pointing at page 0, y 0.
    if (main.isEmpty() && m_definition.emptyData == EmptyData::BlankPage) {
        document.pages.emplace_back();
        document.outline.push_back({QStringLiteral("Página 1"), 0, 0, {}});
        return document;
    }
    // The empty text is printed as a centered, stretching label the full width of the content,
    // laid out as a summary band.
    if (main.isEmpty() && m_definition.emptyData == EmptyData::MessagePage) {
        message.kind = ElementKind::Label;
        message.text = m_definition.emptyText;
        message.width = width;
        message.stretch = true;
        message.align = HAlign::Center;
        BandScope scope;
        scope.kind = BandKind::Summary;
        segments.push_back(BandLayout(context).layout({&message}, 0, 0, scope));
    } else {
        bodies.layout(m_definition.body, main, 0, width, true, segments);
    }

    pages.place(segments);
    // finish runs after all segments are placed.
    pages.finish();
    return document;
}

} // namespace report
