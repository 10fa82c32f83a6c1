#include "analytics/AnalyticsFormat.h"

#include <algorithm>
#include <cmath>

namespace lirn {

namespace {

// Sums of stored durations are finite; anything else reads as nothing rather than as text
// like "infh".
double usableSeconds(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// Whole minutes, kept inside the range of a 64-bit integer.
qint64 wholeMinutes(double seconds)
{
    return qint64(std::min(usableSeconds(seconds) / 60, 9.0e18));
}

} // namespace

QString formatHours(double seconds)
{
    const double minutes = usableSeconds(seconds) / 60;
    if (minutes >= 60) {
        return QString::asprintf("%.1fh", minutes / 60);
    }
    return QString::number(wholeMinutes(seconds)) + QLatin1Char('m');
}

QString formatFocusDuration(double seconds)
{
    const qint64 totalMinutes = wholeMinutes(seconds);
    const qint64 hours = totalMinutes / 60;
    const qint64 minutes = totalMinutes % 60;
    if (totalMinutes < 60) {
        return QString::number(totalMinutes) + QLatin1Char('m');
    }
    if (minutes == 0) {
        return QString::number(hours) + QLatin1Char('h');
    }
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

} // namespace lirn
