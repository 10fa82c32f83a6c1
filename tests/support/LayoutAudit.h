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

// Visible sibling widgets under root (root's own children included) that overlap one another.
// Layers made to lie over their siblings are left out: the drag layers, widgets that inherit one of
// layerClasses, widgets placed by hand over what their parent lays out, and what a scroll area
// builds itself or pins over its content.
QStringList overlappingSiblings(const QWidget* root, const QStringList& layerClasses = {});

// Qt paints no graphics effect inside another: the inner one draws nothing and the painter
// warns. Names each widget under root (root included) with an enabled graphics effect that one of
// its ancestors in the same window (above root too) also has, as "ClassName#objectName inside
// ClassName#objectName" (the object name only when set). Hidden widgets, which paint nothing, are
// left out; widgets not yet shown count as they would show with their window.
QStringList nestedGraphicsEffects(const QWidget* root);

// Scroll areas of the window whose content is taller than the area and that have no kit scroll bar
// in a strip of theirs to show it (a stock bar does not count). The kit's bar shows only while the
// area scrolls or has just shown, so whether it is on screen at the moment does not count.
QStringList scrollAreasHidingOverflow(const QWidget* window);

// Controls of the window (buttons, fields, sliders) that no scroll position shows whole: cut by the
// window's edge or a parent's, however far their scroll areas scroll. Controls inside a parent of
// no height (a collapsed section) are left out.
QStringList controlsCutWhenScrolledTo(const QWidget* window);

// The kit's popups opened from the window (or the window itself, when it is one) that reach outside
// their screen, cover their anchor, stand off it by more than a small gap, or are neither lined up
// with nor centred on it (a popup held back by the screen's edge excepted).
QStringList popupsAwayFromAnchors(const QWidget* window);

// Every rule above on one window, each fault line prefixed with the rule it breaks: past the
// window's edge, cut labels, overlapping siblings, nested effects, hidden overflow, cut controls,
// popups away from their anchors, and the warnings given.
QStringList auditWindow(const QWidget* window, const QStringList& warnings = {});

// A widget's rectangle in global coordinates.
QRect globalRect(const QWidget* widget);
// The part of a widget that its parents up to its window leave visible, in global coordinates.
QRect visibleGlobalRect(const QWidget* widget);

// Whether something is drawn in an image of a region: more than a few pixels differ clearly from
// the region's most common colour (the background they are drawn on).
bool drawsSomething(const QImage& region);

} // namespace LayoutAudit

} // namespace lirn::test
