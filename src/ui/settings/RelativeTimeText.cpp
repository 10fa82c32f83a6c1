/*
 * Turns the gap between two instants into a short phrase in the largest unit the gap reaches:
 * minutes under an hour, hours under a day, then days.
 */
#include "ui/settings/RelativeTimeText.h"

#include <QCoreApplication>

namespace lirn {

QString RelativeTimeText::ago(const QDateTime& instant, const QDateTime& now)
{
    // Each unit is truncated, so 90 minutes gives hours 1, "1 hr ago". A negative gap leaves
    // minutes below 1, so it reads "just now".
    const qint64 seconds = instant.secsTo(now);
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    if (minutes < 1) {
        return QCoreApplication::translate("RelativeTimeText", "just now");
    }
    if (hours < 1) {
        return QCoreApplication::translate("RelativeTimeText", "%1 min ago").arg(minutes);
    }
    if (days < 1) {
        return QCoreApplication::translate("RelativeTimeText", "%1 hr ago").arg(hours);
    }
    return days == 1 ? QCoreApplication::translate("RelativeTimeText", "1 day ago")
                     : QCoreApplication::translate("RelativeTimeText", "%1 days ago").arg(days);
}

} // namespace lirn
