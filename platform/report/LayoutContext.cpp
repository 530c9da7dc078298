/*
 * Holds what one layout run shares. Side tables and detail providers are keyed by upper-cased
 * name, and tables are kept alive for the whole run. A cache per element holds its font, face,
 * line height, hooks and side column, and the document's font and image lists grow as they are
 * first used. Side sources must be added before info() meets an element that names them, since a
 * missing one throws.
 */
#include "platform/report/LayoutContext.h"

#include "platform/report/FontFace.h"
#include "platform/report/ReportError.h"

namespace report {

LayoutContext::LayoutContext(const Definition &definition, const Hooks &hooks, Document &document)
    : m_definition(definition), m_hooks(hooks), m_document(document)
{
}

void LayoutContext::addSide(const QString &name, RowTable rows)
{
    m_sides.insert(name.toUpper(), std::move(rows));
}

void LayoutContext::addDetail(const QString &name, DetailProvider provider)
{
    m_details.insert(name.toUpper(), std::move(provider));
}

RowTable LayoutContext::detailRows(const QString &name, const RowView &master) const
{
    auto found = m_details.constFind(name.toUpper());
    if (found == m_details.constEnd())
        throw ReportError(QStringLiteral("O relatório usa a fonte de dados \"%1\", que não foi informada.").arg(name));
    std::unique_ptr<DataSource> source = (*found)(master);
    // A provider that returns null gives an empty table rather than an error.
    return source ? RowTable::read(*source) : RowTable();
}

const RowTable &LayoutContext::keep(RowTable rows)
{
    // A deque keeps earlier tables at their addresses when another is appended, so references
    // already handed out stay valid.
    m_kept.push_back(std::move(rows));
    return m_kept.back();
}

const LayoutContext::ElementInfo &LayoutContext::info(const Element &element)
{
    // The cache is keyed by the element's address, so the definition must keep its elements in
    // place for the run.
    auto found = m_infos.find(&element);
    if (found != m_infos.end())
        return found->second;
    ElementInfo info;
    // An element without its own font uses the definition's font.
    info.font = element.font ? &*element.font : &m_definition.font;
    info.face = &FontFace::of(*info.font);
    info.fontIndex = fontIndex(*info.font);
    // Example: ascent 800 and descent 200 at 1000 units per em, 10 pt, give 1000 / 1000 × 10 ×
    // 25.4 / 72 ≈ 3.53 mm.
    info.lineHeight = info.face->toMm(info.face->lineHeight(), info.font->size);
    info.hooks = m_hooks.elementHooks(element.name);
    if (!element.source.isEmpty()) {
        auto side = m_sides.constFind(element.source.toUpper());
        if (side == m_sides.constEnd())
            throw ReportError(
                QStringLiteral("O relatório usa a fonte de dados \"%1\", que não foi informada.").arg(element.source));
        info.side = &*side;
        info.sideColumn = side->column(element.field);
    }
    return m_infos.emplace(&element, info).first->second;
}

int LayoutContext::fontIndex(const Font &font)
{
    // Linear search by Font equality: each distinct font is added once, and its index is what
    // TextItem::font stores.
    for (std::size_t i = 0; i < m_document.fonts.size(); ++i)
        if (m_document.fonts[i] == font)
            return int(i);
    m_document.fonts.push_back(font);
    return int(m_document.fonts.size() - 1);
}

int LayoutContext::imageIndex(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return -1;
    auto found = m_images.constFind(bytes);
    if (found != m_images.constEnd())
        return *found;
    const QImage image = QImage::fromData(bytes);
    // Bytes that do not decode are also cached, as -1, so they are not decoded again.
    const int index = image.isNull() ? -1 : int(m_document.images.size());
    if (index >= 0)
        m_document.images.push_back(image);
    m_images.insert(bytes, index);
    return index;
}

} // namespace report
