/*
 * Wraps layout items into rows at their size hints, moving on to a new row when the next item
 * would cross the right edge. sizeThatFits measures and placements positions; both walk m_items in
 * the same order with the same wrap rule, so the height reported by heightForWidth matches what
 * setGeometry lays out. The layout owns its items and deletes them on destruction. Each add or
 * take invalidates the cached geometry.
 */
#include "ui/focus/FlowLayout.h"

#include <QWidget>

namespace lirn {

FlowLayout::FlowLayout(int spacing, QWidget* parent)
    : QLayout(parent)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop; each item is deleted
    // because the layout owns it.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

QSize FlowLayout::sizeThatFits(int availableWidth) const
{
    const bool unbounded = availableWidth < 0;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int widest = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize size = item->sizeHint();
        // The x > 0 test keeps a too-wide first item on its row rather than wrapping before it,
        // which would leave an empty row. Example: width 100, spacing 8, hints 60 and 50: the
        // second item would start at x 68, and 68 + 50 > 100, so it starts a new row.
        if (!unbounded && x > 0 && x + size.width() > availableWidth) {
            y += rowHeight + spacing();
            x = 0;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        // Taken before the trailing spacing is added, so the width never counts the gap after a
        // row's last item.
        widest = std::max(widest, x + size.width());
        x += size.width() + spacing();
    }
    // The width offered, not the widest row's; unbounded, the one row's width.
    return {unbounded ? widest : availableWidth, y + rowHeight};
}

QList<QRect> FlowLayout::placements(const QRect& bounds) const
{
    QList<QRect> places;
    int x = bounds.x();
    int y = bounds.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) {
            // A null rect for a hidden item keeps places index-aligned with m_items; setGeometry
            // relies on that and skips the null entries.
            places.append(QRect());
            continue;
        }
        const QSize size = item->sizeHint();
        if (x + size.width() > bounds.x() + bounds.width() && x > bounds.x()) {
            x = bounds.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        places.append(QRect(QPoint(x, y), size));
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + spacing();
    }
    return places;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // QList::value yields null for an index out of range, which is what QLayout expects past the
    // last item.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return sizeThatFits(width).height();
}

QSize FlowLayout::sizeHint() const
{
    return sizeThatFits(-1);
}

QSize FlowLayout::minimumSize() const
{
    // Any width will do: the rows wrap, and a chip wider than the width sticks out.
    return {0, 0};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> places = placements(rect);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!places[i].isNull()) {
            m_items[i]->setGeometry(places[i]);
        }
    }
}

} // namespace lirn
