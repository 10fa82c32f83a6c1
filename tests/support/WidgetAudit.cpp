/*
 * Layout checks over a widget tree that return readable descriptions of each offending widget, or
 * an empty list. Small helpers decide whether a widget paints with its window, format "Class#name"
 * labels, find an enclosing effect owner and collect shown descendants. nestedGraphicsEffects
 * examines root and every descendant, looking upward past root to the window. widgetsPastRightEdge
 * examines only visible non-window descendants, measured in root's coordinates.
 */
#include "support/WidgetAudit.h"

#include <QAbstractScrollArea>
#include <QGraphicsEffect>
#include <QScrollBar>
#include <QWidget>

namespace lirn::test {

namespace {

bool hasEnabledEffect(const QWidget* widget)
{
    const QGraphicsEffect* effect = widget->graphicsEffect();
    return effect != nullptr && effect->isEnabled();
}

// Shown once its window shows: a hidden widget paints nothing.
bool paints(const QWidget* widget)
{
    // isVisibleTo the window holds for a widget not yet shown that would appear once its window
    // shows.
    return widget->isWindow() || widget->isVisibleTo(widget->window());
}

QString describe(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        name += QLatin1Char('#') + widget->objectName();
    }
    return name;
}

const QWidget* effectAncestor(const QWidget* widget)
{
    // Starts from the widget but tests only its parents, so its own effect never matches. The walk
    // stops at the window boundary and may climb above any audit root.
    for (const QWidget* inner = widget; !inner->isWindow() && inner->parentWidget() != nullptr;
         inner = inner->parentWidget()) {
        const QWidget* parent = inner->parentWidget();
        if (hasEnabledEffect(parent) && paints(parent)) {
            return parent;
        }
    }
    return nullptr;
}

QList<const QWidget*> shownDescendants(const QWidget* root)
{
    QList<const QWidget*> shown;
    // findChildren searches recursively. Child windows are left out, because they lay out in their
    // own window.
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isWindow() && child->isVisibleTo(root)) {
            shown << child;
        }
    }
    return shown;
}

} // namespace

QStringList nestedGraphicsEffects(const QWidget* root)
{
    QStringList nested;
    if (root == nullptr) {
        return nested;
    }
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : widgets) {
        if (!hasEnabledEffect(widget) || !paints(widget)) {
            continue;
        }
        if (const QWidget* outer = effectAncestor(widget)) {
            nested << describe(widget) + QStringLiteral(" inside ") + describe(outer);
        }
    }
    return nested;
}

QStringList widgetsPastRightEdge(const QWidget* root)
{
    QStringList faults;
    if (root == nullptr) {
        return faults;
    }
    for (const QWidget* widget : shownDescendants(root)) {
        // The top-right corner is mapped into root's coordinates. For example, a child at x 300
        // with width 120 inside a root 400 wide gives right 420, which is reported. An edge
        // exactly at 400 is not reported.
        const int right = widget->mapTo(root, QPoint(widget->width(), 0)).x();
        if (right > root->width()) {
            faults << QStringLiteral("%1 right %2 > %3").arg(describe(widget)).arg(right).arg(root->width());
        }
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) {
            // A positive scroll bar range means the content is wider than the viewport, whether or
            // not the bar is shown.
            const int range = area->horizontalScrollBar()->maximum() - area->horizontalScrollBar()->minimum();
            if (range > 0) {
                faults << QStringLiteral("%1 scrolls sideways by %2").arg(describe(widget)).arg(range);
            }
        }
    }
    return faults;
}

} // namespace lirn::test
