#pragma once

#include "model/Goal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace lirn {

// What the add- and edit-goal forms hold, and the rules for turning it into a goal's fields.
struct GoalFormInput
{
    // The seven swatches, in the order they are offered.
    static const QStringList& palette();
    // The add form's preselected colour (not the database's default for a goal).
    static QString defaultColor() { return QStringLiteral("#34C759"); }

    QString title;
    QString description;
    QString color = defaultColor();
    std::optional<QDateTime> dueDate;

    // The title without spaces and tabs at either end (line breaks stay).
    QString trimmedTitle() const;
    bool isTitleBlank() const { return trimmedTitle().isEmpty(); }
    // The description as typed, untrimmed; none when empty.
    std::optional<QString> storedDescription() const;

    // The form filled from a goal.
    static GoalFormInput from(const Goal& goal);
    // Sets the four fields the form edits on the goal; the rest stays as it is.
    void applyTo(Goal& goal) const;

    bool operator==(const GoalFormInput&) const = default;
};

} // namespace lirn
