#include "ui/components/DragTracker.h"

namespace lirn {

namespace {

template<typename Value, typename Signal>
void assign(DragTracker* tracker, Value& field, const Value& value, Signal changed)
{
    if (field == value) {
        return;
    }
    field = value;
    emit(tracker->*changed)();
}

} // namespace

void DragTracker::setActiveId(const std::optional<QString>& id)
{
    assign(this, m_activeId, id, &DragTracker::activeIdChanged);
}

void DragTracker::setSourceIndex(int index)
{
    assign(this, m_sourceIndex, index, &DragTracker::sourceIndexChanged);
}

void DragTracker::setInsertionIndex(int index)
{
    assign(this, m_insertionIndex, index, &DragTracker::insertionIndexChanged);
}

void DragTracker::setCursorY(qreal y)
{
    assign(this, m_cursorY, y, &DragTracker::cursorYChanged);
}

} // namespace lirn
