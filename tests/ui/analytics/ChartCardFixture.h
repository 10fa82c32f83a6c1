#pragma once

#include "AnalyticsFixture.h"
#include "database/FocusSessionRepository.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "support/FakeClock.h"
#include "ui/analytics/AnalyticsChartStyle.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/AnalyticsSectionCard.h"

#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QChart>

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
};

} // namespace lirn::test
