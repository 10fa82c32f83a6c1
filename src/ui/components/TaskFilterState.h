#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// The tasks section's filter: a day, whether completed tasks show, a goal and a project tag. The
// section owns it and the filter panel edits it in place, so the list follows every change while
// the panel is open. Setters emit only on a real change.
class TaskFilterState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<QDate>& day() const { return m_day; }
    void setDay(const std::optional<QDate>& day);
    bool showCompleted() const { return m_showCompleted; }
    void setShowCompleted(bool show);
    const std::optional<QUuid>& goalId() const { return m_goalId; }
    void setGoalId(const std::optional<QUuid>& goalId);
    const std::optional<QString>& tag() const { return m_tag; }
    void setTag(const std::optional<QString>& tag);

signals:
    void dayChanged();
    void showCompletedChanged();
    void goalIdChanged();
    void tagChanged();
    // After any of the four.
    void changed();

private:
    std::optional<QDate> m_day;
    bool m_showCompleted = false;
    std::optional<QUuid> m_goalId;
    std::optional<QString> m_tag;
};

} // namespace lirn
