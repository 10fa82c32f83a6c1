#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace lirn {

// One week of the weekly focus series.
struct WeeklyFocusPoint
{
    QUuid id{};
    // Local midnight of the week's earliest session day.
    QDateTime weekStart{};
    // Net focus seconds.
    double focusSeconds = 0;
    // Abbreviated month and day of weekStart in the user's locale.
    QString label{};

    bool operator==(const WeeklyFocusPoint&) const = default;
};

} // namespace lirn
