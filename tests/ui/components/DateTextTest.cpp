/*
 * Checks the date and time strings DateText builds for the default QLocale. One fixed date is run
 * through every English form, the short time of day is checked in four locales, and a month name
 * is taken from German. The two tests that change the locale first save the current default and
 * put it back at the end, so later tests start from the same locale.
 */
#include "ui/components/DateText.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(DateText, SharedFormsInEnglish)
{
    // 5 January 2026 is a Monday, so this one date feeds the weekday form and the three other day
    // forms below.
    const QDate date(2026, 1, 5);
    EXPECT_EQ(DateText::weekdayMonthDay(date), QStringLiteral("Monday, January 5"));
    EXPECT_EQ(DateText::mediumDate(date), QStringLiteral("Jan 5, 2026"));
    EXPECT_EQ(DateText::monthDay(date), QStringLiteral("Jan 5"));
    EXPECT_EQ(DateText::longDate(date), QStringLiteral("January 5, 2026"));
    EXPECT_EQ(DateText::monthYear(QDate(2026, 2, 1)), QStringLiteral("February 2026"));
    // 20:07 UTC is 3:07 PM in New York, where the tests run.
    EXPECT_EQ(DateText::mediumDateTime(test::utcTime(2026, 1, 5, 20, 7)),
              QStringLiteral("Jan 5, 2026 at 3:07 PM"));
    // In 12-hour form, five past midnight shows its hour as 12 AM rather than 0.
    EXPECT_EQ(DateText::mediumDateTime(test::localTime(2026, 1, 5, 0, 5)),
              QStringLiteral("Jan 5, 2026 at 12:05 AM"));
}

TEST(DateText, OneShortTimeOfDayPerLocaleWithoutSeconds)
{
    // A default-constructed QLocale copies the current default, which is kept so the loop's
    // setDefault calls can be undone.
    const QLocale saved;
    const QDateTime instant = test::localTime(2026, 1, 5, 16, 18);
    struct Case
    {
        QLocale locale;
        const char* time;
    };
    const Case cases[] = {
        {QLocale(QStringLiteral("en_US")), "4:18 PM"},
        {QLocale::c(), "16:18"},
        {QLocale(QStringLiteral("de_DE")), "16:18"},
        {QLocale(QStringLiteral("en_GB")), "16:18"},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        // Six seconds are added to the instant, so a form that printed seconds would end in :06
        // and fail. The locale's name is streamed in to say which case failed.
        EXPECT_EQ(DateText::shortTime(instant.addSecs(6)), QString::fromUtf8(c.time))
            << c.locale.name().toStdString();
        // The combined date and time must end in exactly the short time, so both forms read the
        // hour the same way in every locale.
        EXPECT_TRUE(DateText::mediumDateTime(instant).endsWith(QString::fromUtf8(c.time)))
            << "a date with its time reads the time the same way: "
            << DateText::mediumDateTime(instant).toStdString();
    }
    // Restored after the loop. EXPECT failures do not return early, so this line always runs.
    QLocale::setDefault(saved);
}

TEST(DateText, WordsComeFromTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Under de_DE the month must read März, so the test fails if the month word does not follow
    // the default locale.
    EXPECT_EQ(DateText::monthYear(QDate(2026, 3, 1)), QStringLiteral("März 2026"));
    QLocale::setDefault(saved);
}

} // namespace
} // namespace lirn
