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
        addSessions({focus});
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

    // Every label of the chart whole inside it (so drawn whole) and clear of every other label.
    static void expectLabelsWholeAndApart(const AxisChartView& chart, const std::string& where)
    {
        const QList<AxisLabel> labels = chart.horizontalLabels() + chart.verticalLabels();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(QRectF(chart.rect()).contains(labels[i].rect))
                << where << " " << labels[i].text.toStdString();
            for (qsizetype j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
                    << where << ": " << labels[i].text.toStdString() << " over "
                    << labels[j].text.toStdString();
            }
        }
    }

    // The messages of the empty states shown in the card, its own or a chart's.
    static QStringList shownEmptyMessages(const QWidget& card)
    {
        QStringList messages;
        for (const AnalyticsEmptyState* empty : card.findChildren<AnalyticsEmptyState*>()) {
            if (!empty->isHidden()) {
                messages << empty->message();
            }
        }
        return messages;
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
