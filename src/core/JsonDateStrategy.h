#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace lirn {

// How instants are written to and read from JSON.
enum class JsonDateStrategy
{
    SecondsSinceReferenceDate, // a number: seconds since 2001-01-01T00:00:00Z
    Iso8601,                   // "2026-03-01T08:15:30Z", no fraction
    Iso8601Fractional,         // "2026-03-01T08:15:30.250Z"
};

// 2001-01-01T00:00:00Z, the epoch of SecondsSinceReferenceDate.
inline QDateTime jsonReferenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace lirn
