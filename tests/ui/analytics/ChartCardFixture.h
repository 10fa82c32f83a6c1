#pragma once

#include "analytics/AnalyticsStore.h"
#include "database/FocusSessionRepository.h"
#include "session/UserSession.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "support/FakeClock.h"
#include "ui/analytics/AnalyticsChartStyle.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QChart>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {

// A signed-out session's stores on an in-memory database, with sessions and completions written
// underneath them and the analytics loaded as the panel loads them.
class ChartCardFixture : public ::testing::Test
{
protected:
    ViewContext context() const
    {
        ViewContext context;
        context.habitStore = &session->habitStore();
        context.focusSessionStore = &session->focusSessionStore();
        context.analyticsStore = &session->analyticsStore();
        return context;
    }

    // A finished session, written to the database and read back by the focus store.
    FocusSession addSession(const QDateTime& start, double seconds, qint64 distracted = 0,
                            const std::optional<QUuid>& habitId = std::nullopt,
                            const QString& title = QString())
    {
        FocusSession focus;
        focus.id = QUuid::createUuid();
        focus.title = title;
        focus.startTime = start;
        focus.endTime = start.addSecs(qint64(seconds));
        focus.duration = seconds;
        focus.distractionTimeSeconds = distracted;
        focus.habitId = habitId;
        focus.updatedAt = start;
        EXPECT_TRUE(FocusSessionRepository(session->db()).insert(focus));
        session->focusSessionStore().loadSessions();
        return focus;
    }

    Habit addHabit(const QString& name, HabitColor color = HabitColor::green)
    {
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = name;
        habit.color = color;
        habit.createdAt = habit.updatedAt = localTime(2025, 1, 1);
        EXPECT_TRUE(session->habitStore().createHabit(habit));
        return habit;
    }

    void complete(const Habit& habit, const QDateTime& day)
    {
        session->habitStore().toggleCompletion(habit, day);
    }

    void load(AnalyticsTimeRange range = AnalyticsTimeRange::week)
    {
        session->analyticsStore().setTimeRange(range);
        session->analyticsStore().load(session->habitStore().habits());
    }

    static QStringList shownLabels(QAbstractAxis* axis)
    {
        QStringList labels;
        if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
            for (const QString& label : categories->categoriesLabels()) {
                labels << AnalyticsChartStyle::shownLabel(label);
            }
        }
        return labels;
    }

    static QAbstractAxis* axis(QChart* chart, Qt::Orientation orientation)
    {
        const QList<QAbstractAxis*> axes = chart->axes(orientation);
        return axes.isEmpty() ? nullptr : axes.first();
    }

    // The empty state the card shows as the whole of its content, if it does.
    static AnalyticsEmptyState* emptyState(const AnalyticsSectionCard& card)
    {
        return card.content().size() == 1 ? qobject_cast<AnalyticsEmptyState*>(card.content().first())
                                          : nullptr;
    }

    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
};

} // namespace lirn::test
