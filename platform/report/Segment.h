#pragma once

#include "platform/report/Document.h"

#include <optional>
#include <vector>

namespace report {

/// A text whose words are known only once the pages are counted: the page
/// number, the page count, "page n of m".
struct PendingText {
    TextItem item;
    SystemValue value = SystemValue::PageNumber;
    QString format;          ///< the number format, or the PageNofM pattern
};

/// Marks the start of a group for the outline.
struct OutlineMark {
    int level = 0;
    QString title;
};

/// A laid-out piece of a band, not yet on a page: items with x from the
/// content area's left edge and y from the segment's top. The paginator puts
/// segments on pages in order, breaking a breakable one between its items.
struct Segment {
    std::vector<Item> items;
    std::vector<PendingText> pending;
    double height = 0;
    QColor background;       ///< the band's fill, drawn under each piece
    double backgroundLeft = 0, backgroundWidth = 0;
    bool breakable = false;
    bool newPageBefore = false;
    bool keepWithNext = false;
    int row = -1;            ///< the main detail row this segment prints, for page totals
    int keepUntil = -1;      ///< keep segments [this, keepUntil) on one page when they fit
    std::optional<OutlineMark> outline;
};

/// Moves an item by (dx, dy) millimetres.
void shiftItem(Item &item, double dx, double dy);
/// The top and bottom of an item, in millimetres.
double itemTop(const Item &item);
double itemBottom(const Item &item);

} // namespace report
