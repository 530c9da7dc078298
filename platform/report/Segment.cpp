/*
 * Helpers that move a laid-out Item and measure how far it reaches up and down. Each one
 * dispatches on the variant with std::visit. A LineItem works through its two end points, and
 * every other alternative works through its box member, so a new alternative needs a box or its
 * own branch.
 */
#include "platform/report/Segment.h"

namespace report {

void shiftItem(Item &item, double dx, double dy)
{
    std::visit(
        [dx, dy](auto &primitive) {
            using T = std::decay_t<decltype(primitive)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                primitive.from += QPointF(dx, dy);
                primitive.to += QPointF(dx, dy);
            } else {
                primitive.box.translate(dx, dy);
            }
        },
        item);
}

double itemTop(const Item &item)
{
    return std::visit(
        [](const auto &primitive) -> double {
            // A line may run upward, so for a line from y 30 to y 10 the top is 10 and the bottom
            // is 30.
            if constexpr (std::is_same_v<std::decay_t<decltype(primitive)>, LineItem>)
                return std::min(primitive.from.y(), primitive.to.y());
            else
                return primitive.box.top();
        },
        item);
}

double itemBottom(const Item &item)
{
    return std::visit(
        [](const auto &primitive) -> double {
            if constexpr (std::is_same_v<std::decay_t<decltype(primitive)>, LineItem>)
                return std::max(primitive.from.y(), primitive.to.y());
            else
                return primitive.box.bottom();
        },
        item);
}

} // namespace report
