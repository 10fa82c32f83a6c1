#include "analytics/AnalyticsRepository.h"
#include "database/DatabaseManager.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace lirn;

// Every analytics statement reads its rows through an index: none walks a whole table of
// sessions, completions or tasks, and those that read the analytics' own indexes need nothing
// from the table itself.
TEST(AnalyticsQueryPlan, EveryStatementReadsThroughAnIndex)
{
    DatabaseManager db(QStringLiteral(":memory:"));
    static const QRegularExpression tableAccess(
        QStringLiteral("^(SCAN|SEARCH) (focus_sessions|habit_completions|tasks|habits)\\b(.*)$"));
    static const QRegularExpression ownIndex(QStringLiteral(
        "idx_(focus_sessions_ended|habit_completions_active_day|habit_completions_active_habit_day|"
        "tasks_completed)\\b"));
    const QStringList statements = AnalyticsRepository::statements();
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& sql : statements) {
        const QList<SqlRow> plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        ASSERT_FALSE(plan.isEmpty()) << "does not prepare: " << sql.toStdString();
        for (const SqlRow& step : plan) {
            const QString detail = step.text(QStringLiteral("detail")).value_or(QString());
            const QRegularExpressionMatch match = tableAccess.match(detail);
            if (!match.hasMatch()) {
                continue;
            }
            EXPECT_TRUE(match.captured(3).contains(QStringLiteral("INDEX")))
                << detail.toStdString() << "\n in " << sql.toStdString();
            if (ownIndex.match(detail).hasMatch()) {
                EXPECT_TRUE(detail.contains(QStringLiteral("COVERING INDEX")))
                    << detail.toStdString() << "\n in " << sql.toStdString();
            }
        }
    }
}
