/*
 * Paints a row of dots from a list of day flags: the given colour for a set flag, and outlined
 * control grey for a clear one. sizeHint and paintEvent both go through dotCount and dotRect, so
 * the size and the drawing agree.
 */
#include "ui/habits/WeekDotGrid.h"

#include "ui/components/PaintedMarks.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kRadius = 2;

} // namespace

WeekDotGrid::WeekDotGrid(const QList<bool>& weekDays, const AdaptiveColor& color, QWidget* parent)
    : QWidget(parent)
    , m_weekDays(weekDays)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void WeekDotGrid::setWeekDays(const QList<bool>& weekDays)
{
    m_weekDays = weekDays;
    // The size hint depends on the flag count, so the layout is told to ask again.
    updateGeometry();
    update();
}

int WeekDotGrid::dotCount() const
{
    // Flags past the seventh are ignored; nine flags give seven dots.
    return int(std::min<qsizetype>(m_weekDays.size(), kMaxDots));
}

QRect WeekDotGrid::dotRect(int index) const
{
    // Dots are centred vertically and step 11 pixels across; index 2 starts at x = 22.
    return QRect(index * (kDot + kSpacing), (height() - kDot) / 2, kDot, kDot);
}

QSize WeekDotGrid::sizeHint() const
{
    const int count = dotCount();
    // Seven dots take 56 + 18 = 74 pixels; no flags give a width of 0.
    return QSize(count * kDot + std::max(0, count - 1) * kSpacing, kDot);
}

void WeekDotGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor done = Theme::resolve(m_color);
    const QColor empty = Theme::resolve(Theme::kControlFill);
    // The control grey alone barely stands off the row: a day not done takes the outline the year
    // grid's undone days take.
    const QPen edge(Theme::resolve(Theme::kControlOutline), 1);
    for (int i = 0; i < dotCount(); ++i) {
        const QRectF dot(dotRect(i));
        fillRoundedRect(painter, dot, kRadius, m_weekDays[i] ? done : empty);
        if (!m_weekDays[i]) {
            // The half-pixel inset keeps the 1-pixel outline inside the dot and sharp.
            strokeRoundedRect(painter, dot.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, edge);
            PaintedMarks::record(painter, dot, edge.color(), QStringLiteral("day not done"));
        }
    }
}

} // namespace lirn
