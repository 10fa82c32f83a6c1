#include "analytics/AnalyticsRepository.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/UuidText.h"

#include <QHash>
#include <QLocale>
#include <QStringTokenizer>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace lirn {

namespace {

// The plans are pinned to the analytics' own indexes (INDEXED BY): without statistics SQLite
// prefers an equality on a general index (is_completed, end_time) and then looks up every row of
// the table. Each of these indexes is partial and covering, holding exactly the rows a figure may
// count, so a figure over a range of days reads just that range of one index.

// Ended sessions that are not deleted.
const QString kEndedSessions = QStringLiteral("\n  FROM focus_sessions INDEXED BY idx_focus_sessions_ended\n"
                                              " WHERE deleted_at IS NULL AND end_time IS NOT NULL");
const QString kNetTotal =
    QStringLiteral("COALESCE(SUM(MAX(0, duration - distraction_time_seconds)), 0) AS total");

// A session belongs to the local day of its start. SQLite's 'localtime' follows the zone of the
// process (TZ or /etc/localtime), as the day keys made here do.
const QString kSessionDay = QStringLiteral("DATE(start_time, 'localtime')");

// Active completions. A completion's day is its day key or, for rows from before that key
// existed, the date its completed_at text begins with.
const QString kActiveCompletions =
    QStringLiteral("\n  FROM habit_completions INDEXED BY idx_habit_completions_active_day\n"
                   " WHERE deleted_at IS NULL");
// Those of one habit (?1, matched exactly).
const QString kActiveCompletionsOfHabit =
    QStringLiteral("\n  FROM habit_completions INDEXED BY idx_habit_completions_active_habit_day\n"
                   " WHERE habit_id = ?1 AND deleted_at IS NULL");
// Active completions with their day between the day keys ?1 and ?2, in two branches so that
// each reads the index alone: a range of keys, and the rows without one (written before the key
// existed, so never more than there were then).
const QString kCompletionDaysInWindow =
    QStringLiteral("SELECT habit_id, date AS day") + kActiveCompletions +
    QStringLiteral(" AND date BETWEEN ?1 AND ?2\nUNION ALL\n"
                   "SELECT habit_id, DATE(completed_at) AS day") +
    kActiveCompletions + QStringLiteral(" AND date IS NULL AND DATE(completed_at) BETWEEN ?1 AND ?2");

// Completed tasks that are not deleted; a task counts when it was last changed.
const QString kCompletedTasks = QStringLiteral("\n  FROM tasks INDEXED BY idx_tasks_completed\n"
                                               " WHERE is_completed = 1 AND deleted_at IS NULL");

const QString kNetFocusBetween = QStringLiteral("SELECT ") + kNetTotal + kEndedSessions +
                                 QStringLiteral(" AND start_time >= ?1 AND start_time < ?2");
const QString kNetFocusSince =
    QStringLiteral("SELECT ") + kNetTotal + kEndedSessions + QStringLiteral(" AND start_time >= ?1");

const QString kDailyFocus =
    QStringLiteral("SELECT ") + kSessionDay +
    QStringLiteral(" AS day, COALESCE(SUM(duration), 0) AS total_focus,\n"
                   "       COALESCE(SUM(distraction_time_seconds), 0) AS total_distract,\n"
                   "       COUNT(*) AS session_count") +
    kEndedSessions + QStringLiteral(" AND start_time >= ?1 AND start_time < ?2\n GROUP BY day ORDER BY day");

const QString kAverageSession =
    QStringLiteral("SELECT AVG(duration) AS avg") + kEndedSessions + QStringLiteral(" AND start_time >= ?1");
const QString kLongestSession =
    QStringLiteral("SELECT MAX(duration) AS mx") + kEndedSessions + QStringLiteral(" AND start_time >= ?1");

// Sessions are summed per habit id first, so that the case-insensitive match with the habits runs
// once per habit rather than once per session.
const QString kTimeAllocation =
    QStringLiteral(
        "SELECT h.id AS habit_id, COALESCE(h.name, 'Other') AS habit_name, SUM(s.total) AS total\n"
        "  FROM (SELECT UPPER(habit_id) AS hid, SUM(MAX(0, duration - distraction_time_seconds)) AS total") +
    kEndedSessions +
    QStringLiteral(" AND start_time >= ?1 AND start_time <= ?2\n"
                   "         GROUP BY hid) AS s\n"
                   "  LEFT JOIN habits AS h ON UPPER(h.id) = s.hid AND h.deleted_at IS NULL\n"
                   " GROUP BY h.id ORDER BY total DESC, habit_name");

const QString kDistractionRate =
    QStringLiteral(
        "SELECT COALESCE(SUM(distraction_time_seconds), 0) AS d, COALESCE(SUM(duration), 0) AS t") +
    kEndedSessions + QStringLiteral(" AND start_time >= ?1");

const QString kNewestSession = QStringLiteral("SELECT MAX(start_time) AS newest") + kEndedSessions;
const QString kNewestSessionBefore = QStringLiteral("SELECT MAX(start_time) AS newest") + kEndedSessions +
                                     QStringLiteral(" AND start_time < ?1");

// Weeks run from Monday to Sunday and are numbered within their year, as strftime's %W does.
QString weeklyTotalsSql(bool bounded)
{
    return QStringLiteral("SELECT strftime('%Y-%W', start_time, 'localtime') AS wk, MIN(") + kSessionDay +
           QStringLiteral(
               ") AS wk_start,\n       SUM(MAX(0, duration - distraction_time_seconds)) AS total") +
           kEndedSessions + (bounded ? QStringLiteral(" AND start_time >= ?2") : QString()) +
           QStringLiteral("\n GROUP BY wk ORDER BY wk DESC LIMIT ?1");
}
const QString kWeeklyTotals = weeklyTotalsSql(false);
const QString kWeeklyTotalsSince = weeklyTotalsSql(true);

// One row per local day with an ended session: the lifetime total, the best weekday and the
// active days all come from it.
const QString kFocusDays =
    QStringLiteral("SELECT ") + kSessionDay +
    QStringLiteral(" AS day, SUM(MAX(0, duration - distraction_time_seconds)) AS net,\n"
                   "       SUM(duration) AS gross") +
    kEndedSessions + QStringLiteral("\n GROUP BY day");

const QString kCompletedTaskDays =
    QStringLiteral("SELECT DISTINCT DATE(updated_at, 'localtime') AS day") + kCompletedTasks;

// Rows with a day key are placed by it alone; older rows by their instant within today's window.
const QString kHabitsCompletedToday =
    QStringLiteral("SELECT UPPER(habit_id) AS hid") + kActiveCompletions +
    QStringLiteral(" AND date = ?1\nUNION\nSELECT UPPER(habit_id)") + kActiveCompletions +
    QStringLiteral(" AND date IS NULL AND completed_at >= ?2 AND completed_at < ?3");

// Per day: the distinct habits completed (the completion series) and every completion row (the
// weekday pattern counts rows, not distinct days or habits).
const QString kCompletionsByDay =
    QStringLiteral("SELECT day, COUNT(DISTINCT habit_id) AS habits, COUNT(*) AS cnt FROM (\n") +
    kCompletionDaysInWindow + QStringLiteral(")\n GROUP BY day");

const QString kWeeklyHabitDays =
    QStringLiteral("SELECT UPPER(habit_id) AS hid, COUNT(DISTINCT day) AS cnt FROM (\n") +
    kCompletionDaysInWindow + QStringLiteral(")\n GROUP BY hid");

// Every day of a habit's history in one text: streaks need the whole history, and a row per
// completion would cost more than the walk over the days. The history of all habits comes the
// same way, one row per habit.
const QString kHabitDays = QStringLiteral("SELECT group_concat(COALESCE(date, DATE(completed_at))) AS days") +
                           kActiveCompletionsOfHabit;
const QString kCompletionHistory =
    QStringLiteral("SELECT habit_id AS hid, group_concat(COALESCE(date, DATE(completed_at))) AS days,\n"
                   "       COUNT(*) AS cnt\n"
                   "  FROM habit_completions INDEXED BY idx_habit_completions_active_habit_day\n"
                   " WHERE deleted_at IS NULL\n GROUP BY habit_id");

const QString kRecentCompletionDays =
    QStringLiteral("SELECT COUNT(DISTINCT day) AS cnt FROM (\nSELECT date AS day") +
    kActiveCompletionsOfHabit + QStringLiteral(" AND date >= ?2\nUNION ALL\nSELECT DATE(completed_at)") +
    kActiveCompletionsOfHabit + QStringLiteral(" AND date IS NULL AND DATE(completed_at) >= ?2)");

const QString kTasksCompletedBetween = QStringLiteral("SELECT COUNT(*) AS cnt") + kCompletedTasks +
                                       QStringLiteral(" AND updated_at >= ?1 AND updated_at < ?2");
const QString kTasksCompletedSince =
    QStringLiteral("SELECT COUNT(*) AS cnt") + kCompletedTasks + QStringLiteral(" AND updated_at >= ?1");
const QString kChangeCounters =
    QStringLiteral("SELECT total_changes() AS changes, data_version AS version FROM pragma_data_version()");

// A task both created and due today counts once.
const QString kTasksScheduled = QStringLiteral("SELECT COUNT(*) AS cnt FROM tasks WHERE deleted_at IS NULL\n"
                                               "   AND ((created_at >= ?1 AND created_at < ?2)\n"
                                               "     OR (due_date >= ?1 AND due_date < ?2))");

constexpr int kDaysInRateWindow = 30;

// A real as it is, an integer as a real, anything else 0.
double numeric(const SqlRow& row, const QString& column)
{
    if (const auto real = row.real(column)) {
        return *real;
    }
    return double(row.integer(column).value_or(0));
}

qint64 countIn(const SqlRow& row, const QString& column)
{
    return row.integer(column).value_or(0);
}

std::optional<QDate> dayIn(const SqlRow& row, const QString& column)
{
    const auto key = row.text(column);
    return key ? DayCalendar::parseDayKey(*key) : std::nullopt;
}

QString instantText(const QDateTime& instant)
{
    return IsoDate::format(instant);
}

// Every day from `from` to `to`, both included.
QList<QDate> daysBetween(const QDate& from, const QDate& to)
{
    QList<QDate> days;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        days.append(day);
    }
    return days;
}

// The first day of the week group a session day falls in: its Monday, or 1 January when the
// week began in the year before.
QDate weekGroupStart(const QDate& day)
{
    return std::max(day.addDays(1 - day.dayOfWeek()), QDate(day.year(), 1, 1));
}

QString weekdayName(int weekday)
{
    // 1 = Sunday here, 7 = Sunday for Qt.
    return QLocale::system().dayName(weekday == 1 ? Qt::Sunday : weekday - 1, QLocale::LongFormat);
}

// The days of a comma-separated list of day keys as julian day numbers, ascending and without
// repeats; a key that does not read is skipped.
std::vector<qint64> dayNumbers(QStringView keys)
{
    std::vector<qint64> days;
    for (const QStringView key : QStringTokenizer(keys, u',')) {
        if (const auto day = DayCalendar::parseDayKey(key)) {
            days.push_back(day->toJulianDay());
        }
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<qint64> merged(const std::vector<qint64>& a, const std::vector<qint64>& b)
{
    std::vector<qint64> days;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(days));
    return days;
}

} // namespace

struct AnalyticsRepository::DayCounts
{
    QDate from;
    QDate to;
    // Day -> (distinct habits, completion rows).
    QHash<QDate, std::pair<qint64, qint64>> byDay;
};

struct AnalyticsRepository::FocusDays
{
    double netSeconds = 0;
    // Gross seconds per weekday (1 = Sunday), for weekdays with a session.
    std::map<int, double> grossByWeekday;
    std::vector<qint64> days;

    // The weekday with the most gross focus; of equal totals the earlier weekday.
    std::optional<QString> bestWeekdayName() const
    {
        const auto best = std::max_element(grossByWeekday.cbegin(), grossByWeekday.cend(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        return best != grossByWeekday.cend() ? std::optional(weekdayName(best->first)) : std::nullopt;
    }
};

struct AnalyticsRepository::CompletionDays
{
    qint64 rows = 0;
    QHash<QString, std::vector<qint64>> byHabit;
    std::vector<qint64> days;
};

QStringList AnalyticsRepository::statements()
{
    return {kNetFocusBetween,     kNetFocusSince,        kDailyFocus,           kAverageSession,
            kLongestSession,      kTimeAllocation,       kDistractionRate,      kNewestSession,
            kNewestSessionBefore, kWeeklyTotals,         kWeeklyTotalsSince,    kFocusDays,
            kCompletedTaskDays,   kHabitsCompletedToday, kCompletionsByDay,     kWeeklyHabitDays,
            kHabitDays,           kCompletionHistory,    kRecentCompletionDays, kTasksCompletedBetween,
            kTasksCompletedSince, kTasksScheduled,       kChangeCounters};
}

AnalyticsRepository::AnalyticsRepository(std::shared_ptr<DatabaseManager> db)
    : AnalyticsRepository(std::move(db), QLocale::system().firstDayOfWeek())
{}

AnalyticsRepository::AnalyticsRepository(std::shared_ptr<DatabaseManager> db, Qt::DayOfWeek firstDayOfWeek)
    : m_db(std::move(db))
    , m_firstDayOfWeek(firstDayOfWeek)
{}

QDateTime AnalyticsRepository::thisWeekStart() const
{
    return DayCalendar::startOfDay(DayCalendar::startOfWeek(DayCalendar::today(), m_firstDayOfWeek));
}

QDateTime AnalyticsRepository::lastWeekStart() const
{
    return DayCalendar::startOfDay(
        DayCalendar::startOfWeek(DayCalendar::today(), m_firstDayOfWeek).addDays(-7));
}

std::pair<QString, QString> AnalyticsRepository::todayBounds() const
{
    const QDateTime now = Clock::now();
    return {instantText(DayCalendar::startOfDay(now)), instantText(DayCalendar::startOfNextDay(now))};
}

std::optional<SqlRow> AnalyticsRepository::firstRow(const QString& sql, const SqlParameters& parameters) const
{
    QList<SqlRow> rows = m_db->query(sql, parameters);
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.takeFirst();
}

double AnalyticsRepository::numericValue(const QString& sql, const QString& column,
                                         const SqlParameters& parameters) const
{
    const auto row = firstRow(sql, parameters);
    return row ? numeric(*row, column) : 0;
}

double AnalyticsRepository::netFocus(const QString& sql, const SqlParameters& parameters) const
{
    return numericValue(sql, QStringLiteral("total"), parameters);
}

qint64 AnalyticsRepository::count(const QString& sql, const SqlParameters& parameters) const
{
    const auto row = firstRow(sql, parameters);
    return row ? countIn(*row, QStringLiteral("cnt")) : 0;
}

// Focus sessions.

double AnalyticsRepository::netFocusSecondsToday() const
{
    const auto [start, end] = todayBounds();
    return netFocus(kNetFocusBetween, {start, end});
}

QList<DailyFocusPoint> AnalyticsRepository::dailyFocusPoints(const QDateTime& from, const QDateTime& to) const
{
    const QList<QDate> days = daysBetween(DayCalendar::localDay(from), DayCalendar::localDay(to));
    if (days.isEmpty()) {
        return {};
    }
    QHash<QDate, DailyFocusPoint> byDay;
    const QList<SqlRow> rows =
        m_db->query(kDailyFocus, {instantText(DayCalendar::startOfDay(days.first())),
                                  instantText(DayCalendar::startOfDay(days.last().addDays(1)))});
    for (const SqlRow& row : rows) {
        if (const auto day = dayIn(row, QStringLiteral("day"))) {
            byDay.insert(*day, DailyFocusPoint{{},
                                               {},
                                               numeric(row, QStringLiteral("total_focus")),
                                               numeric(row, QStringLiteral("total_distract")),
                                               countIn(row, QStringLiteral("session_count"))});
        }
    }
    QList<DailyFocusPoint> points;
    points.reserve(days.size());
    for (const QDate& day : days) {
        DailyFocusPoint point = byDay.value(day);
        point.id = UuidText::create();
        point.date = DayCalendar::startOfDay(day);
        points.append(point);
    }
    return points;
}

double AnalyticsRepository::averageSessionSeconds(const QDateTime& since) const
{
    return numericValue(kAverageSession, QStringLiteral("avg"), {instantText(since)});
}

double AnalyticsRepository::longestSessionSeconds(const QDateTime& since) const
{
    return numericValue(kLongestSession, QStringLiteral("mx"), {instantText(since)});
}

QList<TimeAllocationEntry> AnalyticsRepository::timeAllocation(const QDateTime& from,
                                                               const QDateTime& to) const
{
    QList<TimeAllocationEntry> entries;
    for (const SqlRow& row : m_db->query(kTimeAllocation, {instantText(from), instantText(to)})) {
        const double seconds = numeric(row, QStringLiteral("total"));
        if (seconds <= 0) {
            continue;
        }
        const auto id = row.text(QStringLiteral("habit_id"));
        entries.append(TimeAllocationEntry{
            id ? UuidText::parse(*id) : std::nullopt,
            row.text(QStringLiteral("habit_name")).value_or(QStringLiteral("Other")), seconds});
    }
    return entries;
}

double AnalyticsRepository::distractionRate(const QDateTime& since) const
{
    const auto row = firstRow(kDistractionRate, {instantText(since)});
    if (!row) {
        return 0;
    }
    const double total = numeric(*row, QStringLiteral("t"));
    return total > 0 ? std::min(numeric(*row, QStringLiteral("d")) / total, 1.0) : 0;
}

AnalyticsRepository::FocusDays AnalyticsRepository::focusDays() const
{
    FocusDays focus;
    for (const SqlRow& row : m_db->query(kFocusDays)) {
        // A session whose day does not read still counts in the lifetime total.
        focus.netSeconds += numeric(row, QStringLiteral("net"));
        if (const auto day = dayIn(row, QStringLiteral("day"))) {
            focus.grossByWeekday[DayCalendar::weekdayNumber(*day)] += numeric(row, QStringLiteral("gross"));
            focus.days.push_back(day->toJulianDay());
        }
    }
    std::sort(focus.days.begin(), focus.days.end());
    return focus;
}

std::optional<QString> AnalyticsRepository::bestFocusWeekdayName() const
{
    return focusDays().bestWeekdayName();
}

std::optional<QString> AnalyticsRepository::weeklyTotalsCutoff(int limit) const
{
    // Hop from week to week through the index, so that only the newest weeks are read however long
    // the history is.
    std::optional<QString> before;
    QDate groupStart;
    for (int found = 0; found < limit; ++found) {
        const auto row = before ? firstRow(kNewestSessionBefore, {*before}) : firstRow(kNewestSession);
        const auto text = row ? row->text(QStringLiteral("newest")) : std::nullopt;
        const auto newest = text ? IsoDate::parse(*text, IsoDate::Fraction::Optional) : std::nullopt;
        if (!newest) {
            return std::nullopt;
        }
        groupStart = weekGroupStart(DayCalendar::localDay(*newest));
        before = instantText(DayCalendar::startOfDay(groupStart));
    }
    // A day early: should SQLite's local time place a session at the boundary differently, the
    // extra group is older than the others and the LIMIT drops it.
    return instantText(DayCalendar::startOfDay(groupStart.addDays(-1)));
}

QList<WeeklyFocusPoint> AnalyticsRepository::weeklyFocusTotals(int limit) const
{
    if (limit < 1) {
        return {};
    }
    const auto cutoff = weeklyTotalsCutoff(limit);
    const QList<SqlRow> rows = cutoff ? m_db->query(kWeeklyTotalsSince, {qint64(limit), *cutoff})
                                      : m_db->query(kWeeklyTotals, {qint64(limit)});
    QList<WeeklyFocusPoint> points;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (const auto day = dayIn(*row, QStringLiteral("wk_start"))) {
            points.append(WeeklyFocusPoint{UuidText::create(), DayCalendar::startOfDay(*day),
                                           numeric(*row, QStringLiteral("total")),
                                           QLocale::system().toString(*day, QStringLiteral("MMM d"))});
        }
    }
    return points;
}

double AnalyticsRepository::netFocusSecondsThisWeek() const
{
    return netFocus(kNetFocusSince, {instantText(thisWeekStart())});
}

double AnalyticsRepository::netFocusSecondsLastWeek() const
{
    return netFocus(kNetFocusBetween, {instantText(lastWeekStart()), instantText(thisWeekStart())});
}

double AnalyticsRepository::lifetimeNetFocusSeconds() const
{
    return focusDays().netSeconds;
}

qint64 AnalyticsRepository::activeDayCount() const
{
    return history().activeDayCount;
}

// Habit completions and tasks.

QSet<QString> AnalyticsRepository::habitIdsCompletedToday() const
{
    const auto [start, end] = todayBounds();
    QSet<QString> ids;
    for (const SqlRow& row :
         m_db->query(kHabitsCompletedToday, {DayCalendar::dayKey(DayCalendar::today()), start, end})) {
        if (const auto id = row.text(QStringLiteral("hid"))) {
            ids.insert(*id);
        }
    }
    return ids;
}

AnalyticsRepository::DayCounts AnalyticsRepository::completionCountsByDay(const QDate& from,
                                                                          const QDate& to) const
{
    DayCounts counts{from, to, {}};
    if (from > to) {
        return counts;
    }
    for (const SqlRow& row :
         m_db->query(kCompletionsByDay, {DayCalendar::dayKey(from), DayCalendar::dayKey(to)})) {
        if (const auto day = dayIn(row, QStringLiteral("day"))) {
            counts.byDay.insert(
                *day, {countIn(row, QStringLiteral("habits")), countIn(row, QStringLiteral("cnt"))});
        }
    }
    return counts;
}

QList<HabitCompletionPoint> AnalyticsRepository::completionPoints(const DayCounts& counts, qint64 totalHabits)
{
    QList<HabitCompletionPoint> points;
    for (const QDate& day : daysBetween(counts.from, counts.to)) {
        points.append(HabitCompletionPoint{UuidText::create(), DayCalendar::startOfDay(day),
                                           counts.byDay.value(day).first, std::max<qint64>(totalHabits, 1)});
    }
    return points;
}

QList<WeekdayPattern> AnalyticsRepository::weekdayPatternsOf(const DayCounts& counts)
{
    qint64 completions[8] = {};
    for (auto entry = counts.byDay.cbegin(); entry != counts.byDay.cend(); ++entry) {
        completions[DayCalendar::weekdayNumber(entry.key())] += entry.value().second;
    }
    qint64 occurrences[8] = {};
    for (const QDate& day : daysBetween(counts.from, counts.to)) {
        ++occurrences[DayCalendar::weekdayNumber(day)];
    }
    QList<WeekdayPattern> patterns;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const double rate = double(completions[weekday]) / double(std::max<qint64>(occurrences[weekday], 1));
        patterns.append(WeekdayPattern{UuidText::create(), weekday, std::min(rate, 1.0)});
    }
    return patterns;
}

QList<HabitCompletionPoint> AnalyticsRepository::dailyCompletionCounts(const QDateTime& from,
                                                                       const QDateTime& to,
                                                                       qint64 totalHabits) const
{
    return completionPoints(completionCountsByDay(DayCalendar::localDay(from), DayCalendar::localDay(to)),
                            totalHabits);
}

QList<WeekdayPattern> AnalyticsRepository::weekdayPatterns(const QDateTime& from) const
{
    return weekdayPatternsOf(completionCountsByDay(DayCalendar::localDay(from), DayCalendar::today()));
}

CompletionSeries AnalyticsRepository::completionSeries(const QDateTime& from, qint64 totalHabits) const
{
    const DayCounts counts = completionCountsByDay(DayCalendar::localDay(from), DayCalendar::today());
    return CompletionSeries{completionPoints(counts, totalHabits), weekdayPatternsOf(counts)};
}

StreakLengths AnalyticsRepository::streakLengths(const QUuid& habitId) const
{
    const auto row = firstRow(kHabitDays, {UuidText::format(habitId)});
    const auto days = row ? row->text(QStringLiteral("days")) : std::nullopt;
    return StreakLengths::of(dayNumbers(days.value_or(QString())), DayCalendar::today().toJulianDay());
}

double AnalyticsRepository::completionRate30Days(const QUuid& habitId) const
{
    const QDate since = DayCalendar::today().addDays(1 - kDaysInRateWindow);
    return double(count(kRecentCompletionDays, {UuidText::format(habitId), DayCalendar::dayKey(since)})) /
           double(kDaysInRateWindow);
}

double AnalyticsRepository::weeklyHabitsRate(const QDateTime& weekStart, const QList<Habit>& habits) const
{
    if (habits.isEmpty()) {
        return 0;
    }
    const QDate first = DayCalendar::localDay(weekStart);
    QHash<QString, qint64> daysByHabit;
    for (const SqlRow& row :
         m_db->query(kWeeklyHabitDays, {DayCalendar::dayKey(first), DayCalendar::dayKey(first.addDays(6))})) {
        if (const auto id = row.text(QStringLiteral("hid"))) {
            daysByHabit.insert(*id, countIn(row, QStringLiteral("cnt")));
        }
    }
    qint64 goal = 0;
    qint64 done = 0;
    for (const Habit& habit : habits) {
        goal += habit.weeklyFrequencyGoal;
        done += daysByHabit.value(UuidText::format(habit.id), 0);
    }
    return goal > 0 ? std::min(double(done) / double(goal), 1.0) : 0;
}

AnalyticsRepository::CompletionDays AnalyticsRepository::completionDays() const
{
    CompletionDays completions;
    for (const SqlRow& row : m_db->query(kCompletionHistory)) {
        completions.rows += countIn(row, QStringLiteral("cnt"));
        std::vector<qint64> days = dayNumbers(row.text(QStringLiteral("days")).value_or(QString()));
        completions.days = merged(completions.days, days);
        if (const auto id = row.text(QStringLiteral("hid"))) {
            completions.byHabit.insert(*id, std::move(days));
        }
    }
    return completions;
}

qint64 AnalyticsRepository::lifetimeCompletionCount() const
{
    return completionDays().rows;
}

std::vector<qint64> AnalyticsRepository::completedTaskDays() const
{
    std::vector<qint64> days;
    for (const SqlRow& row : m_db->query(kCompletedTaskDays)) {
        if (const auto day = dayIn(row, QStringLiteral("day"))) {
            days.push_back(day->toJulianDay());
        }
    }
    std::sort(days.begin(), days.end());
    return days;
}

AnalyticsHistory AnalyticsRepository::history() const
{
    return *history(std::stop_token());
}

std::optional<AnalyticsHistory> AnalyticsRepository::history(std::stop_token stop) const
{
    const FocusDays focus = focusDays();
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    CompletionDays completions = completionDays();
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    AnalyticsHistory history;
    history.lifetimeNetFocusSeconds = focus.netSeconds;
    history.bestFocusWeekdayName = focus.bestWeekdayName();
    history.lifetimeCompletionCount = completions.rows;
    history.activeDayCount = qint64(merged(merged(focus.days, completions.days), completedTaskDays()).size());
    history.completionDays = std::move(completions.byHabit);
    return history;
}

std::optional<AnalyticsHistory::Stamp> AnalyticsRepository::historyStamp() const
{
    const auto row = firstRow(kChangeCounters);
    const auto changes = row ? row->integer(QStringLiteral("changes")) : std::nullopt;
    const auto version = row ? row->integer(QStringLiteral("version")) : std::nullopt;
    if (!changes || !version) {
        return std::nullopt;
    }
    return AnalyticsHistory::Stamp{*changes, *version};
}

qint64 AnalyticsRepository::tasksCompletedToday() const
{
    const auto [start, end] = todayBounds();
    return count(kTasksCompletedBetween, {start, end});
}

qint64 AnalyticsRepository::tasksScheduledToday() const
{
    const auto [start, end] = todayBounds();
    return count(kTasksScheduled, {start, end});
}

qint64 AnalyticsRepository::tasksCompletedThisWeek() const
{
    return count(kTasksCompletedSince, {instantText(thisWeekStart())});
}

qint64 AnalyticsRepository::tasksCompletedLastWeek() const
{
    return count(kTasksCompletedBetween, {instantText(lastWeekStart()), instantText(thisWeekStart())});
}

} // namespace lirn
