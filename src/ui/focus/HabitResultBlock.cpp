/*
 * Paints one habit's outcome for a session summary as a rounded block. status() maps the
 * completion state and the goal time to a text, a symbol, a colour, an optional goal line and a
 * tint. setResult stores that status, updates the accessible name and asks for a new layout and a
 * repaint. sizeHint measures with the same styles that paintEvent uses, so the height follows
 * whether the goal line is shown. Each block starts in the "Checking…" state until setResult is
 * called.
 */
#include "ui/focus/HabitResultBlock.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr int kHabitResultBlockPaddingX = 12;
constexpr int kHabitResultBlockPaddingY = 10;
constexpr int kHabitResultBlockSpacing = 10;
constexpr qreal kHabitResultBlockDotSize = 10;
constexpr qreal kHabitResultBlockCornerRadius = 10;
constexpr int kStatusLineSpacing = 2;
constexpr int kSymbolGap = 4;

TextStyle nameStyle()
{
    return TextStyles::subheadline().withWeight(QFont::Medium);
}

TextStyle statusStyle(const HabitResultBlock::Status& status)
{
    TextStyle style = TextStyles::caption().withColor(status.color);
    return status.tinted ? style.withWeight(QFont::Medium) : style;
}

TextStyle goalStyle()
{
    return TextStyles::caption2().withColor(Theme::kSecondaryText);
}

} // namespace

HabitResultBlock::Status HabitResultBlock::status(std::optional<bool> completed,
                                                  const std::optional<QString>& goalTime)
{
    // Three cases: unknown, false and true. A goal time given with a false or unknown result is
    // dropped, so a goal line appears only under "Habit completed".
    if (!completed) {
        return {tr("Checking\u2026"), QStringLiteral("ellipsis.circle"), Theme::kSecondaryText, std::nullopt,
                false};
    }
    if (!*completed) {
        return {tr("Not completed"), QStringLiteral("circle.dashed"), Theme::kSecondaryText, std::nullopt,
                false};
    }
    std::optional<QString> goalLine;
    if (goalTime) {
        goalLine = tr("Goal reached at ") + *goalTime;
    }
    return {tr("Habit completed"), QStringLiteral("checkmark.circle.fill"), Theme::kGreenText, goalLine,
            true};
}

HabitResultBlock::HabitResultBlock(const Habit& habit, QWidget* parent)
    : QWidget(parent)
    , m_habit(habit)
    , m_status(status(std::nullopt, std::nullopt))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void HabitResultBlock::setResult(std::optional<bool> completed, const std::optional<QString>& goalTime)
{
    m_status = status(completed, goalTime);
    // The accessible name joins the habit name and the status, as "Reading: Habit completed".
    setAccessibleName(m_habit.name + QStringLiteral(": ") + m_status.text);
    // The goal line adds a second status line, so the height hint can change with the result.
    updateGeometry();
    update();
}

QSize HabitResultBlock::sizeHint() const
{
    // The status column is one caption line, or that line plus 2 px and a caption2 line. The row
    // takes the taller of the column and the name's line, plus 10 px above and below; the width
    // hint is a fixed 280.
    int statusHeight = QFontMetrics(statusStyle(m_status).font()).height();
    if (m_status.goalLine) {
        statusHeight += kStatusLineSpacing + QFontMetrics(goalStyle().font()).height();
    }
    const int height = std::max(statusHeight, QFontMetrics(nameStyle().font()).height());
    return QSize(280, height + 2 * kHabitResultBlockPaddingY);
}

QSize HabitResultBlock::minimumSizeHint() const
{
    // A zero minimum width lets the block shrink in narrow layouts, where the name elides, while
    // its height stays fixed.
    return QSize(0, sizeHint().height());
}

void HabitResultBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(rect()), kHabitResultBlockCornerRadius,
                    Theme::resolve(m_status.tinted ? Theme::kGreenTint : Theme::kTileFill));

    const QRectF inner = QRectF(rect()).adjusted(kHabitResultBlockPaddingX, kHabitResultBlockPaddingY,
                                                 -kHabitResultBlockPaddingX, -kHabitResultBlockPaddingY);
    const TextStyle statusText = statusStyle(m_status);
    const QFontMetricsF statusMetrics(statusText.font());
    // The symbol takes a square as wide as the status font's pixel size, with a 4 px gap before
    // the text, and both count in statusWidth.
    const qreal symbolSize = statusText.pixelSize;
    const qreal statusWidth = statusMetrics.horizontalAdvance(m_status.text) + symbolSize + kSymbolGap;
    const QFontMetricsF goalMetrics(goalStyle().font());
    // The right column is as wide as the wider of the status line and the goal line; the name gets
    // whatever is left.
    const qreal rightWidth = m_status.goalLine
                                 ? std::max(statusWidth, goalMetrics.horizontalAdvance(*m_status.goalLine))
                                 : statusWidth;
    qreal statusTop = inner.top();
    if (m_status.goalLine) {
        // With a goal line, the two lines and the 2 px gap between them are centred together on
        // the row; otherwise the status line alone is centred.
        statusTop =
            inner.center().y() - (statusMetrics.height() + kStatusLineSpacing + goalMetrics.height()) / 2;
    } else {
        statusTop = inner.center().y() - statusMetrics.height() / 2;
    }

    // The dot and the name, centred on the row.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::habitColor(m_habit.color));
    painter.drawEllipse(QRectF(inner.left(), inner.center().y() - kHabitResultBlockDotSize / 2,
                               kHabitResultBlockDotSize, kHabitResultBlockDotSize));
    const TextStyle name = nameStyle();
    // The name starts after the 10 px dot and a 10 px gap, and a second 10 px gap separates it
    // from the right column. With a 256 px inner width and a 100 px column: 256 − 10 − 20 − 100 =
    // 126 px, and a longer name is elided to fit.
    const QRectF nameRect(
        inner.left() + kHabitResultBlockDotSize + kHabitResultBlockSpacing, inner.top(),
        inner.width() - kHabitResultBlockDotSize - 2 * kHabitResultBlockSpacing - rightWidth, inner.height());
    painter.setFont(name.font());
    painter.setPen(Theme::resolve(name.color));
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(name.font()).elidedText(m_habit.name, Qt::ElideRight, nameRect.width()));

    const QColor statusColor = Theme::resolve(m_status.color);
    const QRectF statusLine(inner.right() - statusWidth, statusTop, statusWidth, statusMetrics.height());
    // The symbol sits at the left of the status rectangle and the text is right-aligned in the
    // same rectangle. Because statusWidth is text, symbol and gap, the text ends at the inner
    // right edge and the symbol sits just before it.
    Symbols::paint(painter, QRectF(statusLine.left(), statusLine.top(), symbolSize, statusLine.height()),
                   m_status.symbol, symbolSize, statusColor);
    painter.setFont(statusText.font());
    painter.setPen(statusColor);
    painter.drawText(statusLine, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_status.text);
    if (m_status.goalLine) {
        const TextStyle goal = goalStyle();
        painter.setFont(goal.font());
        painter.setPen(Theme::resolve(goal.color));
        // The goal line is right-aligned across the full column width, 2 px below the status line.
        painter.drawText(QRectF(inner.right() - rightWidth, statusLine.bottom() + kStatusLineSpacing,
                                rightWidth, goalMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, *m_status.goalLine);
    }
}

} // namespace lirn
