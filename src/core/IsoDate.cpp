/*
 * Writes UTC instants as ISO 8601 text with or without milliseconds, and reads such text back by
 * hand through a small cursor. Parsing takes a fixed date and time layout and an optional
 * fraction, whose presence the caller can require or forbid. The zone must be Z or a signed offset
 * that ends the text, and the result is normalised to UTC.
 */
#include "core/IsoDate.h"

namespace lirn {

QString IsoDate::format(const QDateTime& instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString IsoDate::formatWholeSeconds(const QDateTime& instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

namespace {

// Reads the text left to right; every read fails (and leaves the position) on anything unexpected.
class Cursor
{
public:
    explicit Cursor(QStringView text)
        : m_text(text)
    {}

    bool atEnd() const { return m_position == m_text.size(); }
    bool peek(char16_t c) const { return !atEnd() && m_text[m_position] == c; }
    bool take(char16_t c)
    {
        if (!peek(c)) {
            return false;
        }
        ++m_position;
        return true;
    }
    // Exactly `count` ASCII digits.
    std::optional<int> digits(int count)
    {
        // Fails without moving when fewer than count characters remain.
        if (m_position + count > m_text.size()) {
            return std::nullopt;
        }
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = m_text[m_position + i].unicode();
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
            value = value * 10 + (c - u'0');
        }
        m_position += count;
        return value;
    }
    // One to nine fractional digits, as milliseconds (digits past the third dropped).
    std::optional<int> fractionMilliseconds()
    {
        int milliseconds = 0;
        int count = 0;
        // Reads up to ten digits so that a tenth is seen and the fraction rejected.
        while (count < 10 && !atEnd() && m_text[m_position] >= u'0' && m_text[m_position] <= u'9') {
            if (count < 3) {
                milliseconds = milliseconds * 10 + (m_text[m_position].unicode() - u'0');
            }
            ++count;
            ++m_position;
        }
        if (count == 0 || count > 9) {
            return std::nullopt;
        }
        // Short fractions are scaled up: .5 reads as 5 and becomes 500 ms, while .123456 keeps
        // 123.
        for (int i = count; i < 3; ++i) {
            milliseconds *= 10;
        }
        return milliseconds;
    }

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

// "Z", "+hh:mm" or "+hhmm" to the end of the text: the offset east of UTC in seconds.
std::optional<int> zoneOffsetSeconds(Cursor& cursor)
{
    if (cursor.take(u'Z')) {
        return cursor.atEnd() ? std::optional<int>(0) : std::nullopt;
    }
    // Peeked before the sign is consumed, since take moves past it.
    const bool west = cursor.peek(u'-');
    if (!cursor.take(u'+') && !cursor.take(u'-')) {
        return std::nullopt;
    }
    const std::optional<int> hours = cursor.digits(2);
    // The colon is optional, so both +hh:mm and +hhmm are accepted.
    cursor.take(u':');
    const std::optional<int> minutes = cursor.digits(2);
    if (!hours || !minutes || !cursor.atEnd() || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    // Example: +05:30 gives 5 * 3600 + 30 * 60 = 19800 seconds; a minus sign negates it.
    return (*hours * 3600 + *minutes * 60) * (west ? -1 : 1);
}

} // namespace

// Read by hand rather than by a regular expression: a pull or a load reads tens of thousands.
std::optional<QDateTime> IsoDate::parse(QStringView text, Fraction fraction)
{
    Cursor cursor(text);
    const auto year = cursor.digits(4);
    const auto month = cursor.take(u'-') ? cursor.digits(2) : std::nullopt;
    const auto day = cursor.take(u'-') ? cursor.digits(2) : std::nullopt;
    const auto hour = cursor.take(u'T') ? cursor.digits(2) : std::nullopt;
    const auto minute = cursor.take(u':') ? cursor.digits(2) : std::nullopt;
    const auto second = cursor.take(u':') ? cursor.digits(2) : std::nullopt;
    // Each later field is read even after an earlier one failed; this single check rejects the
    // text if any is missing.
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    const bool hasFraction = cursor.take(u'.');
    if ((fraction == Fraction::Required && !hasFraction) ||
        (fraction == Fraction::Forbidden && hasFraction)) {
        return std::nullopt;
    }
    const std::optional<int> milliseconds =
        hasFraction ? cursor.fractionMilliseconds() : std::optional<int>(0);
    // A bad fraction skips the zone and fails through the same null offset.
    const std::optional<int> offset = milliseconds ? zoneOffsetSeconds(cursor) : std::nullopt;
    if (!offset) {
        return std::nullopt;
    }
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, *milliseconds);
    // Range checks on month, day, hour and the rest happen here, not in the cursor.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const QDateTime utc(date, time, Qt::UTC);
    // Local time minus the offset gives UTC: 12:00 at +05:30 is 06:30 UTC.
    return *offset == 0 ? utc : utc.addSecs(-*offset);
}

} // namespace lirn
