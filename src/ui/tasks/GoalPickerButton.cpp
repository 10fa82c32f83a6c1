/*
 * Draws the goal chooser button and owns its popup. The button looks up the selected id in the
 * offered list on every paint and size query, so a list update or a choice changes its dot, title
 * and width together; the accessible name is refreshed at the same points. A click opens a
 * GoalPickerView below the button, or closes the one already open. A row picked there comes back
 * through choose, which stores the id and emits it.
 */
#include "ui/tasks/GoalPickerButton.h"

#include "ui/components/HexColor.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/tasks/GoalPickerView.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr int kPaddingX = 10;
constexpr int kPaddingY = 6;
constexpr int kGoalPickerButtonSpacing = 6;
constexpr qreal kDotSide = 8;
constexpr qreal kTargetSize = 11;
constexpr qreal kChevronSize = 9;
constexpr qreal kCornerRadius = 8;
// Goal titles longer than this stop widening the button and are elided when drawn.
constexpr int kMaxTitleWidth = 220;

QFont goalPickerButtonTextFont()
{
    return TextStyles::plain(12).font();
}

} // namespace

GoalPickerButton::GoalPickerButton(const std::optional<QUuid>& selectedGoalId, const QList<Goal>& goals,
                                   QWidget* parent)
    : QAbstractButton(parent)
    , m_selected(selectedGoalId)
    , m_goals(goals)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(shownText());
    connect(this, &QAbstractButton::clicked, this, &GoalPickerButton::togglePicker);
    Theme::repaintOnAppearanceChange(this);
}

std::optional<Goal> GoalPickerButton::shownGoal(const std::optional<QUuid>& selectedGoalId,
                                                const QList<Goal>& goals)
{
    // Both no selection and an id missing from the list give no goal, which reads "No Goal".
    if (!selectedGoalId) {
        return std::nullopt;
    }
    for (const Goal& goal : goals) {
        if (goal.id == *selectedGoalId) {
            return goal;
        }
    }
    return std::nullopt;
}

void GoalPickerButton::setGoals(const QList<Goal>& goals)
{
    // The selection is kept even when the new list no longer offers it.
    m_goals = goals;
    setAccessibleName(shownText());
    updateGeometry();
    update();
}

QString GoalPickerButton::shownText() const
{
    const std::optional<Goal> goal = shownGoal(m_selected, m_goals);
    return goal ? goal->title : tr("No Goal");
}

void GoalPickerButton::togglePicker()
{
    // A second click closes the open list instead of opening another.
    if (m_picker) {
        m_picker->close();
        return;
    }
    m_picker = new GoalPickerView(
        m_selected, m_goals, [this](const std::optional<QUuid>& goalId) { choose(goalId); }, this);
    // The popup deletes itself when closed; the closed handler and the QPointer both leave
    // m_picker null, so isPresented turns false.
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_picker, &GoalPickerView::closed, this, [this] { m_picker = nullptr; });
    m_picker->showBelow(this);
}

void GoalPickerButton::choose(const std::optional<QUuid>& goalId)
{
    m_selected = goalId;
    setAccessibleName(shownText());
    // The width depends on the title, so the layout needs a new size.
    updateGeometry();
    update();
    emit selectedGoalIdChanged(goalId);
}

QSize GoalPickerButton::sizeHint() const
{
    const QFontMetrics metrics(goalPickerButtonTextFont());
    const bool hasGoal = shownGoal(m_selected, m_goals).has_value();
    const int lead = int(hasGoal ? kDotSide : kTargetSize);
    const int textWidth = std::min(metrics.horizontalAdvance(shownText()), kMaxTitleWidth);
    // Example with a goal and a 100-pixel title: 20 + 8 + 6 + 100 + 6 + 9 = 149 wide. "No Goal"
    // uses the 11-pixel target in place of the 8-pixel dot.
    return QSize(2 * kPaddingX + lead + kGoalPickerButtonSpacing + textWidth + kGoalPickerButtonSpacing +
                     int(kChevronSize),
                 2 * kPaddingY + std::max(metrics.height(), int(kTargetSize)));
}

void GoalPickerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(rect()), kCornerRadius, Theme::resolve(Theme::kControlFill));

    const qreal middle = height() / 2.0;
    const std::optional<Goal> goal = shownGoal(m_selected, m_goals);
    const QColor grey = Theme::resolve(Theme::kSecondaryText);
    qreal x = kPaddingX;
    if (goal) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorFromHex(goal->color));
        painter.drawEllipse(QRectF(x, middle - kDotSide / 2, kDotSide, kDotSide));
        x += kDotSide + kGoalPickerButtonSpacing;
    } else {
        Symbols::paint(painter, QRectF(x, middle - kTargetSize / 2, kTargetSize, kTargetSize),
                       QStringLiteral("target"), kTargetSize, grey);
        x += kTargetSize + kGoalPickerButtonSpacing;
    }
    // The chevron is pinned to the right edge; the text takes whatever lies between the lead
    // symbol and the chevron, and never a negative width.
    const qreal chevronLeft = width() - kPaddingX - kChevronSize;
    painter.setFont(goalPickerButtonTextFont());
    painter.setPen(goal ? Theme::resolve(Theme::kSecondaryText) : grey);
    const QRectF textRect(x, 0, std::max(chevronLeft - kGoalPickerButtonSpacing - x, 0.0), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(shownText(), Qt::ElideRight, int(textRect.width())));
    Symbols::paint(painter, QRectF(chevronLeft, middle - kChevronSize / 2, kChevronSize, kChevronSize),
                   QStringLiteral("chevron.up.chevron.down"), kChevronSize, grey);
}

} // namespace lirn
