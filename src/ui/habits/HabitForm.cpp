/*
 * Moves values between a Habit and the editable form. forHabit reads a habit into a form, while
 * newHabit and appliedTo write a form back, so created and edited habits get the same trimming and
 * clamping.
 */
#include "ui/habits/HabitForm.h"

#include "core/UuidText.h"

#include <QObject>

#include <algorithm>

namespace lirn {

HabitForm HabitForm::forNewHabit()
{
    return HabitForm{};
}

HabitForm HabitForm::forHabit(const Habit& habit)
{
    HabitForm form;
    form.name = habit.name;
    form.description = habit.description.value_or(QString());
    form.color = habit.color;
    // Integer division: 5430 seconds gives 90 minutes, and the other 30 seconds are dropped.
    form.dailyTimeGoalMinutes = habit.targetFocusSeconds / 60;
    form.weeklyFrequencyGoal = habit.weeklyFrequencyGoal;
    form.autoCompleteFromFocus = habit.autoCompleteFromFocus;
    return form;
}

QString HabitForm::trimmedName() const
{
    // QString::trimmed drops white space and line breaks alike.
    return name.trimmed();
}

std::optional<QString> HabitForm::trimmedDescription() const
{
    const QString trimmed = description.trimmed();
    // An all-blank description such as "  \n" becomes no description instead of an empty string.
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

qint64 HabitForm::targetFocusSeconds() const
{
    // 0 gives 60, 45 gives 2700 and 1440 gives 86400.
    return std::clamp<qint64>(dailyTimeGoalMinutes, 1, kMaxMinutes) * 60;
}

Habit HabitForm::newHabit(const QDateTime& now) const
{
    Habit habit;
    habit.id = UuidText::create();
    habit.sortOrder = 0;
    habit.createdAt = now;
    habit.updatedAt = now;
    habit.isArchived = false;
    // newHabit sets only the identity and timestamps; appliedTo fills in every edited field.
    return appliedTo(habit);
}

Habit HabitForm::appliedTo(Habit habit) const
{
    habit.name = trimmedName();
    habit.description = trimmedDescription();
    habit.color = color;
    habit.targetFocusSeconds = targetFocusSeconds();
    habit.weeklyFrequencyGoal = weeklyFrequencyGoal;
    habit.autoCompleteFromFocus = autoCompleteFromFocus;
    return habit;
}

QString HabitForm::frequencyLabel(qint64 days)
{
    // Every count except exactly 1, including 0, takes the plural text.
    return days == 1 ? QObject::tr("%1 day / week").arg(days) : QObject::tr("%1 days / week").arg(days);
}

} // namespace lirn
