#pragma once

#include "platform/report/DataSource.h"
#include "platform/report/Document.h"
#include "platform/report/Hooks.h"
#include "platform/report/RowTable.h"
#include "platform/report/Totals.h"

#include <QDateTime>
#include <QHash>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

namespace report {

class FontFace;

/// Gives the rows of a sub-report for one row of its master.
using DetailProvider = std::function<std::unique_ptr<DataSource>(const RowView &master)>;

/// The state one layout run shares between its parts: the definition and
/// hooks it runs, the document it fills (fonts and images are registered
/// there), totals, side and detail sources, and per-element lookups done once.
class LayoutContext {
public:
    /// What the layout needs of an element, looked up once per run.
    struct ElementInfo {
        const Font *font = nullptr;
        const FontFace *face = nullptr;
        int fontIndex = 0;
        double lineHeight = 0; ///< millimetres
        const std::vector<Hooks::ElementHook> *hooks = nullptr;
        const RowTable *side = nullptr; ///< the element's side source, if it names one
        int sideColumn = -1;
    };

    LayoutContext(const Definition &definition, const Hooks &hooks, Document &document);

    const Definition &definition() const { return m_definition; }
    const Hooks &hooks() const { return m_hooks; }
    Document &document() { return m_document; }
    Totals &totals() { return m_totals; }

    QDateTime printedAt() const { return m_printedAt; }
    void setPrintedAt(const QDateTime &at) { m_printedAt = at; }
    void addSide(const QString &name, RowTable rows);
    void addDetail(const QString &name, DetailProvider provider);
    /// The rows of detail source `name` for a master row; throws ReportError
    /// when no provider has that name.
    RowTable detailRows(const QString &name, const RowView &master) const;
    /// Keeps a table alive until the run ends (totals remember tables by address).
    const RowTable &keep(RowTable rows);

    const ElementInfo &info(const Element &element);
    /// The document's index of an image, registered on first use; -1 when the
    /// bytes are not a picture.
    int imageIndex(const QByteArray &bytes);

private:
    int fontIndex(const Font &font);

    const Definition &m_definition;
    const Hooks &m_hooks;
    Document &m_document;
    Totals m_totals;
    QDateTime m_printedAt = QDateTime::currentDateTime();
    QHash<QString, RowTable> m_sides;
    QHash<QString, DetailProvider> m_details;
    std::deque<RowTable> m_kept;
    std::unordered_map<const Element *, ElementInfo> m_infos;
    QHash<QByteArray, int> m_images;
};

} // namespace report
