/*
 * Looks up the portrait size, in millimetres, of a named paper, matching the name
 * case-insensitively.
 */
#include "platform/report/Definition.h"

namespace report {

bool PageSetup::paperSize(const QString &paper, double &width, double &height)
{
    struct Paper {
        const char *name;
        double width, height;
    };
    static const Paper papers[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"Letter", 215.9, 279.4},
                                   {"Legal", 215.9, 355.6}};
    // Names not in the table, such as "Custom", return false and leave width and height as the
    // caller had them.
    for (const Paper &known : papers) {
        if (paper.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) {
            width = known.width;
            height = known.height;
            return true;
        }
    }
    return false;
}

} // namespace report
