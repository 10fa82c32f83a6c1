#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QStringList>

class QWidget;

namespace lirn::test {

// Contrast measured as a user sees it: each text a window's widgets draw, and each mark its painted
// views record (PaintedMarks), against the pixels painted right under it in an image of the
// window. Returns one line per fault, empty when all pass.
namespace ContrastAudit {

inline constexpr double kText = 4.5;
// Large text: 18 pt (24 px), or 14 pt (18.67 px) bold.
inline constexpr double kLargeText = 3.0;
inline constexpr double kLargePixelSize = 24.0;
inline constexpr double kLargeBoldPixelSize = 14.0 * 96.0 / 72.0;
// Grid lines, outlines, check boxes, calendar days, a button's edge.
inline constexpr double kMark = 3.0;
// The label of a disabled control, which must also not look like the live one.
inline constexpr double kDisabledText = 3.0;

struct Shot
{
    // What the picture shows ("dashboard", "empty"), for the fault lines.
    QString state;
    QImage image;
    // Where the window's top-left corner lies in the image.
    QPoint origin;
    // What other windows cover, in the window's coordinates.
    QRegion covered;
};

// Every text and recorded mark of the window against the shot of it. Disabled controls are shown
// enabled for a moment, to compare the two looks.
QStringList auditWindow(QWidget* window, const Shot& shot);

} // namespace ContrastAudit

} // namespace lirn::test
