#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace lirn {

// ISO-8601 instants as they are stored in the database and sent on the wire.
class IsoDate
{
public:
    enum class Fraction {
        Required,  // "2026-03-01T08:15:30.250Z"; a form without fraction is rejected
        Forbidden, // "2026-03-01T08:15:30Z"; a form with fraction is rejected
        Optional,  // either form
    };

    // "2026-03-01T08:15:30.250Z": UTC, three fractional digits.
    static QString format(const QDateTime& instant);
    // "2026-03-01T08:15:30Z": UTC, whole seconds (the fraction is truncated).
    static QString formatWholeSeconds(const QDateTime& instant);

    // Strict RFC 3339 date-time: "T" separator, zone "Z" or a numeric offset (+hh:mm or +hhmm),
    // 1 to 9 fractional digits (kept to the millisecond). Anything else, including out-of-range
    // fields, yields nothing. The result is in UTC.
    static std::optional<QDateTime> parse(QStringView text, Fraction fraction = Fraction::Required);
};

} // namespace lirn
