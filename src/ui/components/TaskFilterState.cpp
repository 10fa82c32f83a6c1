#include "ui/components/TaskFilterState.h"

namespace lirn {

namespace {

// Stores the value and reports whether it changed.
template<typename T> bool assign(T& member, const T& value)
{
    if (member == value) {
        return false;
    }
    member = value;
    return true;
}

} // namespace

void TaskFilterState::setDay(const std::optional<QDate>& day)
{
    if (assign(m_day, day)) {
        emit dayChanged();
        emit changed();
    }
}

void TaskFilterState::setShowCompleted(bool show)
{
    if (assign(m_showCompleted, show)) {
        emit showCompletedChanged();
        emit changed();
    }
}

void TaskFilterState::setGoalId(const std::optional<QUuid>& goalId)
{
    if (assign(m_goalId, goalId)) {
        emit goalIdChanged();
        emit changed();
    }
}

void TaskFilterState::setTag(const std::optional<QString>& tag)
{
    if (assign(m_tag, tag)) {
        emit tagChanged();
        emit changed();
    }
}

} // namespace lirn
