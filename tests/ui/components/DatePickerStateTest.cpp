#include "ui/components/DatePickerState.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace lirn {
namespace {

using test::localTime;

// A picker's value and every write the state makes to it.
struct Binding
{
    explicit Binding(std::optional<QDateTime> start = std::nullopt)
        : value(std::move(start))
    {}

    DatePickerState open(bool showTime)
    {
        return DatePickerState([this] { return value; },
                               [this](const DatePickerState::Value& written) {
                                   value = written;
                                   writes.append(written);
                               },
                               showTime);
    }

    std::optional<QDateTime> value;
    QList<std::optional<QDateTime>> writes;
};

TEST(DatePickerState, MonthGridsStartOnSundayAndFillFiveOrSixWeeks)
{
    struct Case
    {
        QDate month;
        int leading;
        int days;
        int trailing;
        QDate first;
    } cases[] = {
        {QDate(2026, 1, 1), 4, 31, 0, QDate(2025, 12, 28)},
        {QDate(2026, 2, 1), 0, 28, 7, QDate(2026, 2, 1)},
        {QDate(2026, 5, 1), 5, 31, 6, QDate(2026, 4, 26)},
        {QDate(2026, 8, 1), 6, 31, 5, QDate(2026, 7, 26)},
    };
    for (const Case& c : cases) {
        const QString month = c.month.toString(QStringLiteral("MMM yyyy"));
        // The displayed month given by any of its days.
        const QList<CalendarEntry> entries = DatePickerState::calendarEntries(c.month.addDays(9));
        ASSERT_EQ(entries.size(), c.leading + c.days + c.trailing) << month.toStdString();
        EXPECT_EQ(entries.first().date, c.first) << month.toStdString();
        for (int index = 0; index < entries.size(); ++index) {
            const bool inMonth = index >= c.leading && index < c.leading + c.days;
            EXPECT_EQ(entries[index].isCurrentMonth, inMonth) << month.toStdString() << " cell " << index;
            EXPECT_EQ(entries[index].date, c.first.addDays(index))
                << month.toStdString() << " cell " << index;
            if (index % 7 == 0) {
                EXPECT_EQ(entries[index].date.dayOfWeek(), Qt::Sunday) << month.toStdString();
            }
        }
    }
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(DatePickerState::calendarEntries(QDate(2026, 1, 1)).first().date, QDate(2025, 12, 28))
        << "a Monday-first locale keeps the Sunday-first grid";
    QLocale::setDefault(saved);
}

TEST(DatePickerState, OpensOnTheValueOrOnNow)
{
    Binding empty;
    const DatePickerState fresh = empty.open(true);
    EXPECT_EQ(fresh.displayedMonth(), QDate(2026, 2, 1));
    EXPECT_FALSE(fresh.timeEnabled());
    EXPECT_EQ(fresh.hour(), 10) << "now's time of day, ready for a picked day";
    EXPECT_EQ(fresh.hourText(), QStringLiteral("10"));
    EXPECT_EQ(fresh.minuteText(), QStringLiteral("00"));

    Binding midnight(localTime(2026, 7, 4));
    const DatePickerState atMidnight = midnight.open(true);
    EXPECT_EQ(atMidnight.displayedMonth(), QDate(2026, 7, 1));
    EXPECT_FALSE(atMidnight.timeEnabled()) << "00:00 is a date without a time";
    EXPECT_EQ(atMidnight.hourText(), QStringLiteral("12"));
    EXPECT_EQ(atMidnight.minuteText(), QStringLiteral("00"));
    EXPECT_TRUE(atMidnight.isAM());

    Binding afternoon(localTime(2026, 3, 5, 15, 7));
    EXPECT_TRUE(afternoon.open(true).timeEnabled());
    EXPECT_FALSE(afternoon.open(false).timeEnabled()) << "no time section, no time";
    EXPECT_TRUE(empty.writes.isEmpty() && midnight.writes.isEmpty() && afternoon.writes.isEmpty())
        << "opening writes nothing";
}

TEST(DatePickerState, PickingADayStoresItAtMidnightOrAtTheTime)
{
    Binding withoutTime(localTime(2026, 3, 5, 15, 30));
    DatePickerState plain = withoutTime.open(false);
    EXPECT_TRUE(plain.selectDay(CalendarEntry{QDate(2026, 3, 14), true})) << "closes without a time section";
    EXPECT_EQ(withoutTime.value, localTime(2026, 3, 14));

    Binding withTime(localTime(2026, 3, 5, 15, 30));
    DatePickerState timed = withTime.open(true);
    EXPECT_FALSE(timed.selectDay(CalendarEntry{QDate(2026, 3, 14), true}))
        << "stays open with a time section";
    EXPECT_EQ(withTime.value, localTime(2026, 3, 14, 15, 30));

    Binding grey(localTime(2026, 2, 20));
    DatePickerState nextMonth = grey.open(false);
    nextMonth.selectDay(CalendarEntry{QDate(2026, 3, 3), false});
    EXPECT_EQ(nextMonth.displayedMonth(), QDate(2026, 3, 1)) << "a grey day shows its own month";
    EXPECT_EQ(grey.value, localTime(2026, 3, 3));
}

TEST(DatePickerState, ChevronsStepAcrossYearsWithoutWriting)
{
    Binding binding(localTime(2026, 12, 10));
    DatePickerState state = binding.open(false);
    state.changeMonth(1);
    EXPECT_EQ(state.displayedMonth(), QDate(2027, 1, 1));
    state.changeMonth(-1);
    state.changeMonth(-1);
    EXPECT_EQ(state.displayedMonth(), QDate(2026, 11, 1));
    EXPECT_TRUE(binding.writes.isEmpty());
}

TEST(DatePickerState, TypedHoursAndMinutesApplyOnlyWhenValid)
{
    struct Case
    {
        const char* name;
        QDateTime start;
        bool hourField;
        QString typed;
        QString shown;
        QDateTime expected;
    } cases[] = {
        {"hour 13", localTime(2026, 3, 5, 15, 30), true, QStringLiteral("13"), QStringLiteral("3"),
         localTime(2026, 3, 5, 15, 30)},
        {"hour 0", localTime(2026, 3, 5, 15, 30), true, QStringLiteral("0"), QStringLiteral("3"),
         localTime(2026, 3, 5, 15, 30)},
        {"hour abc", localTime(2026, 3, 5, 15, 30), true, QStringLiteral("abc"), QStringLiteral("3"),
         localTime(2026, 3, 5, 15, 30)},
        {"hour with a space", localTime(2026, 3, 5, 15, 30), true, QStringLiteral(" 5"), QStringLiteral("3"),
         localTime(2026, 3, 5, 15, 30)},
        {"empty hour", localTime(2026, 3, 5, 15, 30), true, QString(), QStringLiteral("3"),
         localTime(2026, 3, 5, 15, 30)},
        {"12 PM", localTime(2026, 3, 5, 15, 30), true, QStringLiteral("12"), QStringLiteral("12"),
         localTime(2026, 3, 5, 12, 30)},
        {"12 AM", localTime(2026, 3, 5, 9, 30), true, QStringLiteral("12"), QStringLiteral("12"),
         localTime(2026, 3, 5, 0, 30)},
        {"07", localTime(2026, 3, 5, 15, 30), true, QStringLiteral("07"), QStringLiteral("7"),
         localTime(2026, 3, 5, 19, 30)},
        {"+3, the same hour", localTime(2026, 3, 5, 15, 30), true, QStringLiteral("+3"), QStringLiteral("3"),
         localTime(2026, 3, 5, 15, 30)},
        {"minute 5", localTime(2026, 3, 5, 15, 30), false, QStringLiteral("5"), QStringLiteral("05"),
         localTime(2026, 3, 5, 15, 5)},
        {"minute 60", localTime(2026, 3, 5, 15, 30), false, QStringLiteral("60"), QStringLiteral("30"),
         localTime(2026, 3, 5, 15, 30)},
        {"minute -1", localTime(2026, 3, 5, 15, 30), false, QStringLiteral("-1"), QStringLiteral("30"),
         localTime(2026, 3, 5, 15, 30)},
        {"minute -0", localTime(2026, 3, 5, 15, 30), false, QStringLiteral("-0"), QStringLiteral("00"),
         localTime(2026, 3, 5, 15, 0)},
    };
    for (const Case& c : cases) {
        Binding binding(c.start);
        DatePickerState state = binding.open(true);
        if (c.hourField) {
            state.setHourText(c.typed);
            state.commitHourText(c.typed);
            EXPECT_EQ(state.hourText(), c.shown) << c.name;
        } else {
            state.setMinuteText(c.typed);
            state.commitMinuteText(c.typed);
            EXPECT_EQ(state.minuteText(), c.shown) << c.name;
        }
        EXPECT_EQ(binding.value, c.expected) << c.name;
        EXPECT_EQ(binding.writes.size(), c.expected == c.start ? 0 : 1)
            << c.name << ": a write only on a change";
        EXPECT_EQ(state.isAM(), state.hour() < 12) << c.name;
    }
}

TEST(DatePickerState, SwitchOffStoresMidnightAndOnAgainRestoresTheTime)
{
    Binding binding(localTime(2026, 3, 5, 15, 30));
    DatePickerState state = binding.open(true);
    state.setTimeEnabled(false);
    EXPECT_EQ(binding.value, localTime(2026, 3, 5));
    state.setTimeEnabled(true);
    EXPECT_EQ(binding.value, localTime(2026, 3, 5, 15, 30));

    Binding midnight(localTime(2026, 3, 5));
    DatePickerState fromMidnight = midnight.open(true);
    fromMidnight.setTimeEnabled(true);
    EXPECT_EQ(midnight.value, localTime(2026, 3, 5)) << "12:00 AM is still 00:00";
    EXPECT_EQ(fromMidnight.hourText(), QStringLiteral("12"));
}

TEST(DatePickerState, AmPmMovesTheHourByTwelve)
{
    struct Case
    {
        QDateTime start;
        int hour;
        QDateTime expected;
    } cases[] = {
        {localTime(2026, 3, 5, 0, 15), 12, localTime(2026, 3, 5, 12, 15)},
        {localTime(2026, 3, 5, 23, 45), 11, localTime(2026, 3, 5, 11, 45)},
    };
    for (const Case& c : cases) {
        Binding binding(c.start);
        DatePickerState state = binding.open(true);
        state.toggleAMPM();
        EXPECT_EQ(state.hour(), c.hour);
        EXPECT_EQ(binding.value, c.expected);
        EXPECT_EQ(state.hourText(), QString::number(c.hour));
    }
}

TEST(DatePickerState, TextWithoutReturnAndAnEmptyPickerWriteNothing)
{
    Binding typed(localTime(2026, 3, 5, 15, 30));
    DatePickerState state = typed.open(true);
    state.setHourText(QStringLiteral("4"));
    EXPECT_EQ(state.hour(), 15);
    EXPECT_TRUE(typed.writes.isEmpty());
    EXPECT_EQ(typed.open(true).hourText(), QStringLiteral("3")) << "the next opening starts from the value";

    Binding empty;
    DatePickerState prepared = empty.open(true);
    prepared.setTimeEnabled(true);
    prepared.commitHourText(QStringLiteral("4"));
    prepared.commitMinuteText(QStringLiteral("10"));
    prepared.toggleAMPM();
    EXPECT_TRUE(empty.writes.isEmpty()) << "the time waits for a day";
    prepared.selectDay(CalendarEntry{QDate(2026, 2, 14), true});
    EXPECT_EQ(empty.value, localTime(2026, 2, 14, 16, 10));
}

TEST(DatePickerState, TimeInTheSpringForwardGapStillStoresADate)
{
    // New York skips 2:00 to 3:00 on 8 March 2026.
    EXPECT_EQ(DatePickerState::localInstant(QDate(2026, 3, 8), 2, 30), test::utcTime(2026, 3, 8, 7, 30));
    EXPECT_EQ(DatePickerState::localInstant(QDate(2026, 3, 8), 3, 30), test::utcTime(2026, 3, 8, 7, 30));
    EXPECT_EQ(DatePickerState::localInstant(QDate(2026, 3, 8), 1, 30), test::utcTime(2026, 3, 8, 6, 30));

    Binding binding(localTime(2026, 3, 7, 2, 30));
    DatePickerState state = binding.open(true);
    state.selectDay(CalendarEntry{QDate(2026, 3, 8), true});
    ASSERT_TRUE(binding.value.has_value());
    EXPECT_TRUE(binding.value->isValid());
    EXPECT_EQ(*binding.value, test::utcTime(2026, 3, 8, 7, 30));
}

} // namespace
} // namespace lirn
