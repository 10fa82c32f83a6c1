#pragma once

#include "AnalyticsFixture.h"
#include "database/FocusSessionRepository.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "support/FakeClock.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/AxisChartView.h"

#include <gtest/gtest.h>

namespace lirn::test {

// A finished session: ended after its duration, with the distraction given.
inline FocusSession endedSession(const QDateTime& start, double seconds, qint64 distracted = 0,
                                 const QString& title = QString())
{
    FocusSession focus;
    focus.id = QUuid::createUuid();
    focus.title = title;
    focus.startTime = start;
    focus.endTime = start.addSecs(qint64(seconds));
    focus.duration = seconds;
    focus.distractionTimeSeconds = distracted;
    focus.updatedAt = start;
    return focus;
}

// The panel's fixture with sessions and completions written underneath the stores, and the
// analytics loaded as the panel loads them.
class ChartCardFixture : public AnalyticsFixture
{
protected:
    // Written to the database and read back by the focus store.
    FocusSession addSession(const QDateTime& start, double seconds, qint64 distracted = 0,
                            const std::optional<QUuid>& habitId = std::nullopt)
    {
        FocusSession focus = endedSession(start, seconds, distracted);
        focus.habitId = habitId;
        EXPECT_TRUE(FocusSessionRepository(session->db()).insert(focus));
        session->focusSessionStore().loadSessions();
        return focus;
    }

    void complete(const Habit& habit, const QDateTime& day)
    {
        session->habitStore().toggleCompletion(habit, day);
    }

    void load(AnalyticsTimeRange range = AnalyticsTimeRange::week)
    {
        analytics().setTimeRange(range);
        analytics().load(session->habitStore().habits());
    }

    // Written in one go, then read back once.
    void addSessions(const QList<FocusSession>& sessions)
    {
        FocusSessionRepository repository(session->db());
        for (const FocusSession& focus : sessions) {
            EXPECT_TRUE(repository.insert(focus));
        }
        session->focusSessionStore().loadSessions();
    }

    static QStringList texts(const QList<AxisLabel>& labels)
    {
        QStringList shown;
        for (const AxisLabel& label : labels) {
            shown << label.text;
        }
        return shown;
    }

    // The empty state the card shows as the whole of its content, if it does.
    static AnalyticsEmptyState* emptyState(const AnalyticsSectionCard& card)
    {
        AnalyticsEmptyState* shown = nullptr;
        for (QWidget* block : card.content()) {
            if (block->isHidden()) {
                continue;
            }
            shown = qobject_cast<AnalyticsEmptyState*>(block);
            if (!shown) {
                return nullptr;
            }
        }
        return shown;
    }
};

} // namespace lirn::test
