/*
 * Builds a read-only row for one task linked to a goal. The row holds a painted check box that
 * takes no input, the title, an optional medium-format due date and an optional priority badge.
 * Every part is created once in the constructor from a copy of the task, and the row never updates
 * itself afterwards, so a changed task needs a new row. priorityColor maps each priority to a
 * theme colour and also colours the badge's text and tint.
 */
#include "ui/goals/GoalLinkedTaskRow.h"

#include "core/DayCalendar.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CheckBox.h"
#include "ui/components/DateText.h"
#include "ui/components/PriorityLook.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

// Side of the static box in pixels; the box widget is fixed to a square of this size.
constexpr int kBoxSide = 14;

// The task's box as it stands; nothing about it moves or takes clicks.
class StaticCheckBox : public QWidget
{
public:
    StaticCheckBox(bool checked, QWidget* parent)
        : QWidget(parent)
        , m_checked(checked)
    {
        setFixedSize(kBoxSide, kBoxSide);
        // The box is redrawn when the appearance changes, so its theme colours follow light and
        // dark.
        Theme::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The task list's box, read-only here.
        CheckBox::paintRowBox(painter, QRectF(rect()), CheckBox::Tint::task(), m_checked, 1.0);
    }

private:
    // Set once in the constructor and never changed, because the class has no setter.
    bool m_checked;
};

// The priority in its colour on a 0.12 tint of it, in a rounded rectangle of radius 4.
QWidget* buildPriorityBadge(AppTask::Priority priority, QWidget* parent)
{
    // The label text and the 0.12 tint use this one colour, so each priority's badge matches its
    // text.
    const AdaptiveColor color = GoalLinkedTaskRow::priorityColor(priority);
    auto* badge = new RoundedFill(color, 4, 0.12, parent);
    auto* layout = new QHBoxLayout(badge);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(new StyledLabel(PriorityLook::text(priority),
                                      TextStyles::plain(10, QFont::Medium).withColor(color), badge));
    // A fixed size keeps the badge at its content width, so the stretched text column takes the
    // spare room.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

} // namespace

AdaptiveColor GoalLinkedTaskRow::priorityColor(AppTask::Priority priority)
{
    switch (priority) {
    case AppTask::Priority::low:
        return Theme::kMutedText;
    case AppTask::Priority::medium:
        return Theme::kAmberText;
    case AppTask::Priority::high:
        return Theme::kDangerText;
    }
    // Reached only if the priority holds a value outside the three enumerators; it falls back to
    // the same grey as low.
    return Theme::kMutedText;
}

GoalLinkedTaskRow::GoalLinkedTaskRow(const AppTask& task, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
{
    // Mouse events on the row itself go to the widget beneath it instead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = BoxLayouts::row(this, {16, 10, 16, 10}, 10);
    layout->addWidget(new StaticCheckBox(task.isCompleted, this), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_title = new StyledLabel(
        task.title,
        TextStyles::plain(13).withColor(task.isCompleted ? Theme::kMutedText : Theme::kPrimaryText), this);
    QFont titleFont = m_title->font();
    // A completed task is struck through as well as muted; the label's font is copied, changed and
    // set back.
    titleFont.setStrikeOut(task.isCompleted);
    m_title->setFont(titleFont);
    texts->addWidget(m_title);
    // Without a due date, m_due stays null, so callers of dueLabel() must check it.
    if (task.dueDate) {
        // The due instant is turned into a local calendar day before formatting, so the shown date
        // follows the local time zone.
        m_due = new StyledLabel(DateText::mediumDate(DayCalendar::localDay(*task.dueDate)),
                                TextStyles::plain(11).withColor(Theme::kMutedText), this);
        texts->addWidget(m_due);
    }
    // Stretch 1 gives the title and date column all the spare width, which pushes the badge to the
    // right edge.
    layout->addLayout(texts, 1);
    // Without a priority, m_badge stays null; completion plays no part in whether the badge is
    // built.
    if (task.priority) {
        m_badge = buildPriorityBadge(*task.priority, this);
        layout->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
}

} // namespace lirn
