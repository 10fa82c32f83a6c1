#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace lirn::test {

// Layout checks over a window as a user sees it; each returns one line per fault, naming the
// widget, so that a failure says what to look at. Empty means the check passed.
namespace LayoutAudit {

// A widget for a failure line: its class, its object or accessible name, its text, its window.
QString describe(const QWidget* widget);

// Visible widgets that reach past their window's right or bottom edge. Inside a scroll area only
// the right edge counts (content scrolls down, never sideways); a scroll area that can scroll
// sideways is a fault itself.
QStringList widgetsPastWindowEdge(const QWidget* window);

// Visible labels whose text is cut without an ellipsis: one-line text wider than the part of the
// label that it and its parents show, or wrapped text taller than the label.
QStringList labelsCutWithoutEllipsis(const QWidget* root);

// Rows of one list that overlap one another or reach outside their card.
QStringList rowsOverlappingOrCut(const QList<QWidget*>& rows, const QWidget* card);

// A widget's rectangle in global coordinates.
QRect globalRect(const QWidget* widget);
// The part of a widget that its parents up to its window leave visible, in global coordinates.
QRect visibleGlobalRect(const QWidget* widget);

// Whether something is drawn in an image of a region: more than a few pixels differ clearly from
// the region's most common colour (the background they are drawn on).
bool drawsSomething(const QImage& region);

} // namespace LayoutAudit

} // namespace lirn::test
