/*
 * Checks IsoDate's writing and parsing of UTC instants in ISO 8601 form. Writing has two forms,
 * with milliseconds or whole seconds. Parsing takes a Fraction rule, Required, Forbidden or
 * Optional, that decides whether a fractional second may or must appear. A table of cases pins
 * which texts are refused and what the accepted ones turn into.
 */
#include "core/IsoDate.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

using lirn::IsoDate;
using lirn::test::utcTime;
using Fraction = IsoDate::Fraction;

TEST(IsoDate, FormatsUtcWithMillisecondsAndWholeSeconds)
{
    // The 250 ms part shows the difference between the two written forms.
    const QDateTime instant = utcTime(2026, 3, 1, 8, 15, 30, 250);
    EXPECT_EQ(IsoDate::format(instant), "2026-03-01T08:15:30.250Z");
    EXPECT_EQ(IsoDate::formatWholeSeconds(instant), "2026-03-01T08:15:30Z");
    // A local-time instant is written in UTC.
    EXPECT_EQ(IsoDate::format(instant.toLocalTime()), "2026-03-01T08:15:30.250Z");
}

TEST(IsoDate, ParsesTheFormsItWrites)
{
    const QDateTime instant = utcTime(2026, 12, 14, 4, 36, 24, 123);
    EXPECT_EQ(IsoDate::parse(IsoDate::format(instant)), instant);
    // The whole-seconds form drops the 250 ms, so the parsed value is the instant truncated to the
    // second, and Forbidden accepts it.
    EXPECT_EQ(IsoDate::parse(IsoDate::formatWholeSeconds(instant), Fraction::Forbidden), utcTime(2026, 12, 14, 4, 36, 24));
}

// expected is read only when accepted is true; refused cases leave it empty.
struct ParseCase
{
    const char* text;
    Fraction fraction;
    bool accepted;
    QDateTime expected;
};

TEST(IsoDate, ParsingIsStrict)
{
    // Offsets are folded into UTC: 08:15 at +02:00 becomes 06:15, and 08:15 at -0530 becomes
    // 13:45. One fractional digit, .5, is 500 ms, and nine digits yield 123 ms. Refused texts
    // include a space separator, no zone, a dot with no digits, an impossible date or time, a bare
    // date, leading space and lower-case T or Z.
    const ParseCase cases[] = {
        {"2026-03-01T08:15:30.250Z", Fraction::Required, true, utcTime(2026, 3, 1, 8, 15, 30, 250)},
        {"2026-03-01T08:15:30Z", Fraction::Required, false, {}},
        {"2026-03-01T08:15:30.250Z", Fraction::Forbidden, false, {}},
        {"2026-03-01T08:15:30Z", Fraction::Optional, true, utcTime(2026, 3, 1, 8, 15, 30)},
        {"2026-03-01T08:15:30.5Z", Fraction::Optional, true, utcTime(2026, 3, 1, 8, 15, 30, 500)},
        {"2026-03-01T08:15:30.123456789Z", Fraction::Optional, true, utcTime(2026, 3, 1, 8, 15, 30, 123)},
        {"2026-03-01T08:15:30.250+02:00", Fraction::Required, true, utcTime(2026, 3, 1, 6, 15, 30, 250)},
        {"2026-03-01T08:15:30.25-0530", Fraction::Required, true, utcTime(2026, 3, 1, 13, 45, 30, 250)},
        {"2026-03-01T08:15:30+00:00", Fraction::Forbidden, true, utcTime(2026, 3, 1, 8, 15, 30)},
        {"2026-03-01 08:15:30.250Z", Fraction::Optional, false, {}},
        {"2026-03-01T08:15:30.250", Fraction::Optional, false, {}},
        {"2026-03-01T08:15:30.Z", Fraction::Optional, false, {}},
        {"2026-02-30T08:15:30.250Z", Fraction::Optional, false, {}},
        {"2026-03-01T24:00:00.000Z", Fraction::Optional, false, {}},
        {"2026-03-01T08:60:00Z", Fraction::Optional, false, {}},
        {"2026-03-01", Fraction::Optional, false, {}},
        {"", Fraction::Optional, false, {}},
        {"garbage", Fraction::Optional, false, {}},
        {" 2026-03-01T08:15:30Z", Fraction::Optional, false, {}},
        {"2026-03-01t08:15:30z", Fraction::Optional, false, {}},
    };
    for (const ParseCase& c : cases) {
        const auto parsed = IsoDate::parse(QString::fromUtf8(c.text), c.fraction);
        EXPECT_EQ(parsed.has_value(), c.accepted) << c.text;
        // Values are compared only when a parse was both expected and made; a mismatch in
        // acceptance is already reported above.
        if (parsed && c.accepted) {
            EXPECT_EQ(*parsed, c.expected) << c.text;
            // Even texts with a numeric offset must come back as UTC, not just as the same
            // instant.
            EXPECT_EQ(parsed->timeSpec(), Qt::UTC) << c.text;
        }
    }
}
