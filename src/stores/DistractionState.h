#pragma once

#include <QString>

namespace lirn {

// The distraction warning of the running session, as the floating timer shows it.
struct DistractionState
{
    enum class Kind
    {
        clear,      // no warning
        warning,    // a distracting application is in front; counting down
        distracted, // the countdown ran out and a distraction was recorded
    };

    Kind kind = Kind::clear;
    QString appName;
    // 5, 4, 3, 2, 1 while warning; 0 otherwise.
    int secondsRemaining = 0;

    static DistractionState clear() { return {}; }
    static DistractionState warning(const QString& appName, int secondsRemaining)
    {
        return {Kind::warning, appName, secondsRemaining};
    }
    static DistractionState distracted(const QString& appName) { return {Kind::distracted, appName, 0}; }

    bool operator==(const DistractionState&) const = default;
};

} // namespace lirn
