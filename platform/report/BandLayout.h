#pragma once

#include "platform/report/Hooks.h"
#include "platform/report/Segment.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace report {

class LayoutContext;
class RowTable;

/// The column each element reads in the table its band prints over.
using ColumnMap = std::unordered_map<const Element *, int>;

/// Where a band prints: its kind, the row it prints (the last row before it
/// for footers), the group ranges around that row and, for page bands, the
/// page it is drawn on.
struct BandScope {
    BandKind kind = BandKind::Detail;
    const RowTable *table = nullptr;
    int row = -1;
    const ColumnMap *columns = nullptr;
    std::vector<std::pair<int, int>> groups; ///< [begin, end) rows of the current group of each level
    int ownLevel = -1;                       ///< the group level of a group band
    int page = 1;                            ///< counted from 1; exact for page bands only
};

/// Lays out the elements of one slice of a band for one printing: values,
/// formats and hooks, word-wrapped text, stretching elements that push the
/// elements below them down.
class BandLayout {
public:
    explicit BandLayout(LayoutContext &context);
    ~BandLayout();
    BandLayout(const BandLayout &) = delete;
    BandLayout &operator=(const BandLayout &) = delete;

    /// A segment for `elements` (no sub-reports), which lie in the band slice
    /// from `top` to `top + height`; items come out relative to the slice's top.
    Segment layout(const std::vector<const Element *> &elements, double top, double height, const BandScope &scope);

private:
    struct Laid;

    /// How far each laid element moves down (into m_offsets); returns how
    /// much the slice grows.
    double pushOffsets();
    bool evaluate(const Element &element, const BandScope &scope, ElementPrint &print, PendingText *pending);
    fb::Value fieldValue(const Element &element, const BandScope &scope);
    fb::Value aggregate(const Element &element, const BandScope &scope);
    void place(const Element &element, const ElementPrint &print, const PendingText *pending, Laid &laid,
               Segment &segment);
    void placeText(const Element &element, const QString &text, Laid &laid, Segment &segment);

    LayoutContext &m_context;
    std::vector<Laid> m_laid;      // scratch, reused from band to band
    std::vector<double> m_offsets; // scratch
};

} // namespace report
