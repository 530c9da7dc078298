#pragma once

#include "platform/report/DataSource.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "platform/report/Hooks.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <memory>

namespace report {

/// A report ready to run: its definition, its data sources and its print
/// hooks. layout() reads the sources and lays every page out; the document it
/// returns is what the preview shows, the printer prints and the PDF holds.
///
///     report::Report report(definition);
///     report.setSource(std::make_unique<MyRows>(...));
///     report.setSideSource("DBCliente", ...);          // header fields
///     report.setDetailProvider("PPNota", [&](const RowView &master) { ... });
///     report.hooks().onElement("lblTitulo", [](ElementPrint &p) { p.text = ...; });
///     report::Document document = report.layout();
class Report {
public:
    using DetailProvider = std::function<std::unique_ptr<DataSource>(const RowView &master)>;

    explicit Report(Definition definition);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const Definition &definition() const { return m_definition; }
    Definition &definition() { return m_definition; }
    Hooks &hooks() { return m_hooks; }

    /// The rows the body prints over; without one the report prints as empty.
    void setSource(std::unique_ptr<DataSource> source);
    /// A source whose first row elements read by naming it (a header's entity row).
    void setSideSource(const QString &name, std::unique_ptr<DataSource> source);
    /// The rows of the sub-reports that name `name`, one call per master row.
    void setDetailProvider(const QString &name, DetailProvider provider);
    /// The moment system dates and times print; the time of layout() by default.
    void setPrintedAt(const QDateTime &at) { m_printedAt = at; }

    /// Reads the sources and lays the pages out. Throws ReportError when the
    /// definition names a source that was not given.
    Document layout();

private:
    Definition m_definition;
    Hooks m_hooks;
    std::unique_ptr<DataSource> m_source;
    QHash<QString, std::shared_ptr<DataSource>> m_sides;
    QHash<QString, DetailProvider> m_details;
    QDateTime m_printedAt;
};

} // namespace report
