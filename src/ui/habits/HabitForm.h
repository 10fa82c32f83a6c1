#pragma once

#include "model/Habit.h"

#include <QString>

#include <optional>

namespace lirn {

// What the create and edit panels hold while the user fills them in, and the rules that turn it
// into a habit. The minutes field keeps to 0..kMaxMinutes, so the seconds always fit.
struct HabitForm
{
    static constexpr qint64 kMaxMinutes = 1440;
    static constexpr qint64 kMinFrequency = 1;
    static constexpr qint64 kMaxFrequency = 7;

    QString name;
    QString description;
    HabitColor color = HabitColor::blue;
    qint64 dailyTimeGoalMinutes = 30;
    qint64 weeklyFrequencyGoal = 7;
    bool autoCompleteFromFocus = true;

    // A new habit's form.
    static HabitForm forNewHabit();
    // The habit's values; the minutes are its seconds / 60, truncated.
    static HabitForm forHabit(const Habit& habit);

    // The name without white space and line breaks at either end.
    QString trimmedName() const;
    // Trimmed the same way; none when nothing is left.
    std::optional<QString> trimmedDescription() const;
    // At least one minute, in seconds.
    qint64 targetFocusSeconds() const;
    bool canSubmit() const { return !trimmedName().isEmpty(); }

    // A habit that does not exist yet: a new id, first in the list, created and updated at now.
    Habit newHabit(const QDateTime& now) const;
    // The six edited fields put on the habit; everything else stays as it is.
    Habit appliedTo(Habit habit) const;

    // "1 day / week", "3 days / week".
    static QString frequencyLabel(qint64 days);
};

} // namespace lirn
