#pragma once

#include <QObject>
#include <QUuid>

#include <optional>

namespace lirn {

// The program's internal notifications, one typed signal each. Posting emits at once, so
// receivers on the main thread run before post returns. Post from the main thread.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter& instance();

    // "authSessionDidChange"
    void postAuthSessionDidChange() { emit authSessionDidChange(); }
    // "FocusSessionChanged"
    void postFocusSessionChanged() { emit focusSessionChanged(); }
    // "TimerWindowResize" with "expanded", "width" and "height"
    void postTimerWindowResize(bool expanded, double width, double height)
    {
        emit timerWindowResize(expanded, width, height);
    }
    // "CheckHabitAutoCompletion" with "sessionId" and, for a session linked to a habit, "habitId"
    void postCheckHabitAutoCompletion(const QUuid& sessionId, const std::optional<QUuid>& habitId)
    {
        emit checkHabitAutoCompletion(sessionId, habitId);
    }
    // "syncDidPullUpdates"
    void postSyncDidPullUpdates() { emit syncDidPullUpdates(); }

signals:
    void authSessionDidChange();
    void focusSessionChanged();
    void timerWindowResize(bool expanded, double width, double height);
    void checkHabitAutoCompletion(const QUuid& sessionId, const std::optional<QUuid>& habitId);
    void syncDidPullUpdates();

private:
    NotificationCenter() = default;
};

} // namespace lirn
