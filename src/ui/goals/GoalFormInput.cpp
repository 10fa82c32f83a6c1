/*
 * Holds the goal palette and turns form text into goal fields. The title is trimmed of spaces and
 * tabs only, an empty description becomes no description, and from and applyTo copy the four
 * edited fields between a goal and the form.
 */
#include "ui/goals/GoalFormInput.h"

namespace lirn {

namespace {

// Spaces (of any width) and tabs; a line break is not trimmed.
bool isBlankCharacter(QChar c)
{
    // Separator_Space covers every space character, including no-break and wide spaces; line
    // breaks fall in other categories and stay.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

const QStringList& GoalFormInput::palette()
{
    static const QStringList colors{
        QStringLiteral("#34C759"), QStringLiteral("#007AFF"), QStringLiteral("#FF9500"),
        QStringLiteral("#FF3B30"), QStringLiteral("#AF52DE"), QStringLiteral("#FF2D55"),
        QStringLiteral("#5AC8FA"),
    };
    return colors;
}

QString GoalFormInput::trimmedTitle() const
{
    qsizetype begin = 0;
    qsizetype end = title.size();
    while (begin < end && isBlankCharacter(title[begin])) {
        ++begin;
    }
    while (end > begin && isBlankCharacter(title[end - 1])) {
        --end;
    }
    return title.mid(begin, end - begin);
}

std::optional<QString> GoalFormInput::storedDescription() const
{
    if (description.isEmpty()) {
        return std::nullopt;
    }
    return description;
}

GoalFormInput GoalFormInput::from(const Goal& goal)
{
    // A goal without a description fills the field with an empty string.
    return GoalFormInput{goal.title, goal.description.value_or(QString()), goal.color, goal.dueDate};
}

void GoalFormInput::applyTo(Goal& goal) const
{
    goal.title = trimmedTitle();
    goal.description = storedDescription();
    goal.color = color;
    goal.dueDate = dueDate;
}

} // namespace lirn
