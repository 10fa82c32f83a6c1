/*
 * Builds one goal's row from a Look worked out once at construction, from the goal's due status
 * against the given time. The row has a colour bar, the title, an optional due line and an
 * optional badge. paintEvent fills the rounded background and, for urgent rows, strokes a red
 * outline. Because look() is static and runs only in the constructor, the row keeps its appearance
 * until it is rebuilt with a new time.
 */
#include "ui/analytics/GoalProgressRow.h"

#include "model/DueStatus.h"
#include "ui/analytics/TintedPill.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/HexColor.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kGoalProgressRowCornerRadius = 10;

bool isUrgent(const DueStatus& status)
{
    // Soon, due today and overdue count as urgent; any other kind keeps the secondary due colour
    // and gets no outline.
    return status.kind == DueStatus::Kind::soon || status.kind == DueStatus::Kind::dueToday ||
           status.kind == DueStatus::Kind::overdue;
}

} // namespace

std::optional<QString> GoalProgressRow::dueText(const Goal& goal, const QDateTime& now)
{
    if (!goal.dueDate) {
        return std::nullopt;
    }
    // An overdue goal shows only "Overdue", without its date.
    if (dueStatus(goal.dueDate, goal.isCompleted, now).kind == DueStatus::Kind::overdue) {
        return tr("Overdue");
    }
    // The due moment is converted to local time before its day is taken, so the date shown is the
    // user's calendar day.
    return tr("Due %1").arg(DateText::longDate(goal.dueDate->toLocalTime().date()));
}

GoalProgressRow::Look GoalProgressRow::look(const Goal& goal, const QDateTime& now)
{
    const DueStatus status = dueStatus(goal.dueDate, goal.isCompleted, now);
    const bool urgent = isUrgent(status);
    Look look;
    look.barColor = colorFromHex(goal.color);
    look.dueText = dueText(goal, now);
    look.accent = status.accentColor();
    look.dueColor = urgent ? look.accent : Theme::kSecondaryText;
    look.badge = status.label();
    // Kinds that give no background tint fall back to the control fill.
    look.background = status.backgroundTint().value_or(Theme::kControlFill);
    if (urgent) {
        // Overdue gets 0.3 outline opacity, soon and due today 0.2. Rows that are not urgent leave
        // it unset, which both the badge and paintEvent test.
        look.outlineOpacity = status.kind == DueStatus::Kind::overdue ? 0.3 : 0.2;
    }
    return look;
}

GoalProgressRow::GoalProgressRow(const Goal& goal, const QDateTime& now, QWidget* parent)
    : QWidget(parent)
    , m_goal(goal)
    , m_look(look(goal, now))
{
    setAccessibleName(goal.title);
    auto* row = BoxLayouts::row(this, {12, 10, 12, 10}, 12);
    // The goal's colour as a thin rounded bar.
    auto* bar = new RoundedFill(Theme::fixedColor(m_look.barColor), 2);
    bar->setFixedSize(3, 36);
    row->addWidget(bar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new StyledLabel(goal.title, TextStyles::subheadline().withWeight(QFont::Medium)));
    if (m_look.dueText) {
        texts->addWidget(new StyledLabel(*m_look.dueText, TextStyles::caption2().withColor(m_look.dueColor)));
    }
    row->addLayout(texts, 1);
    if (m_look.badge) {
        TintedPill::Look badge = TintedPill::Look::tinted(m_look.accent, TextStyles::caption2().pixelSize,
                                                          QFont::Medium, QMargins(8, 4, 8, 4));
        // The badge takes the row's background as its fill instead of the pill's own tint.
        badge.fill = m_look.background;
        if (m_look.outlineOpacity) {
            badge.outline = Theme::kDangerRed;
            badge.outlineOpacity = *m_look.outlineOpacity;
        }
        row->addWidget(new TintedPill(*m_look.badge, badge));
    }
    // paintEvent resolves adaptive colours when it paints, so an appearance change needs a repaint
    // to pick up the other shades.
    Theme::repaintOnAppearanceChange(this);
}

void GoalProgressRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Inset by half a pixel so the 1px outline lies on pixel centres instead of being cut at the
    // widget's edges.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    fillRoundedRect(painter, frame, kGoalProgressRowCornerRadius, Theme::resolve(m_look.background));
    if (m_look.outlineOpacity) {
        strokeRoundedRect(painter, frame, kGoalProgressRowCornerRadius,
                          QPen(Theme::resolve(Theme::kDangerRed, *m_look.outlineOpacity), 1));
    }
}

} // namespace lirn
