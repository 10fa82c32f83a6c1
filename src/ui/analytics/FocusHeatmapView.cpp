/*
 * Paints the focus grid from data set once: setSessions buckets sessions into a 7 by 24 grid of
 * seconds and keeps its largest cell, and painting only reads these. Every position comes from
 * cellRect, hoverLineRect and legendTop at the current width, while the height never depends on
 * the width. Mouse moves map the pointer to a cell through targetAt and repaint only when the
 * hovered cell changes. A paint draws the day header, the hour labels and cells with the hover
 * outline on top, the hover line, then the legend.
 */
#include "ui/analytics/FocusHeatmapView.h"

#include "analytics/AnalyticsFormat.h"
#include "ui/analytics/HourLabel.h"
#include "ui/components/Fonts.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <ctime>

namespace lirn {

namespace {

constexpr qreal kDayLabelPixelSize = 8;
constexpr qreal kHeaderPadding = 2;
constexpr qreal kHoverPadding = 6;
constexpr qreal kLegendPadding = 2;
constexpr qreal kCornerRadius = 2;
// The five legend swatches: an empty cell, then four greens up to the busiest.
constexpr std::array<double, 5> kLegendLevels{0, 0.25, 0.5, 0.75, 1.0};

QColor greenAt(double intensity)
{
    // The 0.12 floor keeps the faintest non-empty cell tinted; intensity 0.5 gives 0.12 + 0.44 =
    // 0.56.
    return Theme::resolve(Theme::kGreen, 0.12 + 0.88 * std::clamp(intensity, 0.0, 1.0));
}

void outline(QPainter& painter, const QRectF& rect, const QColor& color)
{
    painter.save();
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the 1-pixel pen falls inside the rect instead of straddling its
    // edge.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.restore();
}

void paintCell(QPainter& painter, const QRectF& rect, double seconds, double intensity)
{
    fillRoundedRect(painter, rect, kCornerRadius, FocusHeatmapView::cellColor(seconds, intensity));
    outline(painter, rect, FocusHeatmapView::cellOutline(seconds));
}

} // namespace

FocusHeatmapView::FocusHeatmapView(QWidget* parent)
    : QWidget(parent)
{
    // Needed for mouseMoveEvent to arrive with no button pressed.
    setMouseTracking(true);
    // Width follows the layout; the height is fixed by heightForWidth, which ignores the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

FocusHeatmapView::Grid FocusHeatmapView::grid(const QList<FocusSession>& sessions)
{
    Grid cells{};
    for (const FocusSession& session : sessions) {
        // Sessions without a valid start have no weekday or hour and are skipped.
        if (!session.startTime.isValid()) {
            continue;
        }
        // The C library's local time reads the same zone as QDateTime's and costs a tenth of
        // converting a QDateTime; the grid takes every session ever recorded.
        const time_t start = time_t(session.startTime.toSecsSinceEpoch());
        tm local{};
        if (!localtime_r(&start, &local)) {
            continue;
        }
        const int weekday = local.tm_wday; // 0 = Sunday, whatever the locale's first day
        const int hour = local.tm_hour;
        // Guards the array indices against an out-of-range result.
        if (weekday >= 0 && weekday < 7 && hour >= 0 && hour < 24) {
            // The whole duration goes to the start hour, even past the hour's end: a 60-minute
            // session from 8:50 adds 3600 seconds to the 8am row. Durations are added as they are,
            // negative ones included.
            cells[size_t(weekday)][size_t(hour)] += session.duration;
        }
    }
    return cells;
}

double FocusHeatmapView::maxValue(const Grid& grid)
{
    double largest = 0;
    for (const auto& column : grid) {
        // Each column holds 24 entries, so max_element never returns end; starting at 0 makes an
        // all-negative grid's maximum 0.
        largest = std::max(largest, *std::max_element(column.begin(), column.end()));
    }
    return largest;
}

double FocusHeatmapView::intensity(double seconds, double maxValue)
{
    // Cells are divided by the busiest cell only when it exceeds one second: maximum 3600 and cell
    // 900 give 0.25, while a 0.5-second maximum still divides by 1.
    const double divisor = maxValue > 1 ? maxValue : 1;
    return seconds > 0 ? seconds / divisor : 0;
}

QColor FocusHeatmapView::cellColor(double seconds, double intensity)
{
    // Negative totals (durations pulled from elsewhere) count as empty, as the hover line says.
    if (!(seconds > 0)) {
        return Theme::resolve(Theme::kHairline, 0.4);
    }
    return greenAt(intensity);
}

QColor FocusHeatmapView::cellOutline(double seconds)
{
    return Theme::resolve(seconds > 0 ? Theme::kGreen : Theme::kControlOutline);
}

QString FocusHeatmapView::hoverLabel(const HoverTarget& target)
{
    return weekdayColumnName(target.weekday) + QLatin1Char(' ') + hourLabel(target.hour) + QLatin1Char(':');
}

QString FocusHeatmapView::hoverValue(double seconds)
{
    return seconds > 0 ? formatFocusDuration(seconds) : tr("No sessions");
}

void FocusHeatmapView::setSessions(const QList<FocusSession>& sessions)
{
    m_grid = grid(sessions);
    m_maxValue = maxValue(m_grid);
    update();
}

qreal FocusHeatmapView::headerHeight() const
{
    return QFontMetricsF(Fonts::font(kDayLabelPixelSize, QFont::Medium)).height();
}

qreal FocusHeatmapView::cellWidth() const
{
    // The width after the label column, split into seven columns less one gap each, never
    // negative: 360 wide gives 330 / 7 - 2 ≈ 45.14.
    return std::max((width() - kLabelWidth) / 7 - kCellGap, 0.0);
}

qreal FocusHeatmapView::gridTop() const
{
    return headerHeight() + kHeaderPadding + kRowSpacing;
}

QRectF FocusHeatmapView::cellRect(int weekday, int hour) const
{
    // Columns start one gap after the labels and step by cell plus gap, so at 360 wide the last
    // cell ends at 30 + 7 × 47.14 = 360.
    const qreal x = kLabelWidth + kCellGap + weekday * (cellWidth() + kCellGap);
    const qreal y = gridTop() + hour * (kCellHeight + kRowSpacing);
    return QRectF(x, y, cellWidth(), kCellHeight);
}

QRectF FocusHeatmapView::hoverLineRect() const
{
    // Starts below all 24 rows, each a cell height plus row spacing.
    const qreal top = gridTop() + 24 * (kCellHeight + kRowSpacing) + kHoverPadding;
    return QRectF(0, top, width(), kHoverLineHeight);
}

qreal FocusHeatmapView::legendTop() const
{
    return hoverLineRect().bottom() + kRowSpacing + kLegendPadding;
}

int FocusHeatmapView::heightForWidth(int) const
{
    // The width plays no part: legend top plus one swatch, rounded up.
    return int(std::ceil(legendTop() + kSwatchSide));
}

QSize FocusHeatmapView::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

QSize FocusHeatmapView::minimumSizeHint() const
{
    // Allows the label column plus 6 pixels for each of the 7 columns.
    return QSize(int(kLabelWidth) + 7 * 6, heightForWidth(0));
}

std::optional<FocusHeatmapView::HoverTarget> FocusHeatmapView::targetAt(const QPointF& point) const
{
    // Scans the 168 cells; a point in a gap or the labels returns none, which clears the hover.
    for (int weekday = 0; weekday < 7; ++weekday) {
        for (int hour = 0; hour < 24; ++hour) {
            if (cellRect(weekday, hour).contains(point)) {
                return HoverTarget{weekday, hour};
            }
        }
    }
    return std::nullopt;
}

void FocusHeatmapView::setHoverTarget(std::optional<HoverTarget> target)
{
    // Repaints only when the hovered cell changes, not on every mouse move inside it.
    if (target != m_hoverTarget) {
        m_hoverTarget = target;
        update();
    }
}

void FocusHeatmapView::mouseMoveEvent(QMouseEvent* event)
{
    setHoverTarget(targetAt(event->position()));
}

void FocusHeatmapView::leaveEvent(QEvent*)
{
    setHoverTarget(std::nullopt);
}

void FocusHeatmapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHeader(painter);
    paintCells(painter);
    paintHoverLine(painter);
    paintLegend(painter);
}

void FocusHeatmapView::paintHeader(QPainter& painter) const
{
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    painter.setFont(Fonts::font(kDayLabelPixelSize, QFont::Medium));
    for (int weekday = 0; weekday < 7; ++weekday) {
        const QRectF column = cellRect(weekday, 0);
        painter.drawText(QRectF(column.x(), 0, column.width(), headerHeight()), Qt::AlignCenter,
                         weekdayColumnName(weekday));
    }
}

void FocusHeatmapView::paintCells(QPainter& painter) const
{
    painter.setFont(Fonts::font(kDayLabelPixelSize));
    const QColor labelColor = Theme::resolve(Theme::kSecondaryText);
    for (int hour = 0; hour < 24; ++hour) {
        const QRectF first = cellRect(0, hour);
        painter.setPen(labelColor);
        painter.drawText(QRectF(0, first.y(), kLabelWidth, kCellHeight), Qt::AlignRight | Qt::AlignVCenter,
                         hourLabel(hour));
        for (int weekday = 0; weekday < 7; ++weekday) {
            // Each cell's colour comes from its share of the maximum stored by setSessions.
            const double seconds = m_grid[size_t(weekday)][size_t(hour)];
            paintCell(painter, cellRect(weekday, hour), seconds, intensity(seconds, m_maxValue));
        }
    }
    // Drawn after every cell so no neighbour paints over the hover outline.
    if (m_hoverTarget) {
        outline(painter, cellRect(m_hoverTarget->weekday, m_hoverTarget->hour),
                Theme::resolve(Theme::kFaintLine));
    }
}

void FocusHeatmapView::paintHoverLine(QPainter& painter) const
{
    if (!m_hoverTarget) {
        return;
    }
    const QRectF line = hoverLineRect();
    const TextStyle style = TextStyles::caption2();
    const QString label = hoverLabel(*m_hoverTarget);
    painter.setFont(style.font());
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, label);

    const double seconds = m_grid[size_t(m_hoverTarget->weekday)][size_t(m_hoverTarget->hour)];
    // The value starts 4 pixels after the label's advance, in the medium weight of the same style.
    const qreal valueLeft = QFontMetricsF(style.font()).horizontalAdvance(label) + 4;
    painter.setFont(style.withWeight(QFont::Medium).font());
    // Green text only for positive time, matching cells that count as empty otherwise.
    painter.setPen(Theme::resolve(seconds > 0 ? Theme::kGreenText : Theme::kSecondaryText));
    painter.drawText(line.adjusted(valueLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     hoverValue(seconds));
}

void FocusHeatmapView::paintLegend(QPainter& painter) const
{
    const qreal top = legendTop();
    const QFont font = Fonts::font(kDayLabelPixelSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    const QString less = tr("Less");
    painter.drawText(QRectF(0, top, metrics.horizontalAdvance(less), kSwatchSide), Qt::AlignVCenter, less);
    // The swatches start 6 pixels after "Less" and are 2 pixels apart.
    qreal x = metrics.horizontalAdvance(less) + 6;
    for (const double level : kLegendLevels) {
        const QRectF swatch(x, top, kSwatchSide, kSwatchSide);
        fillRoundedRect(painter, swatch, kCornerRadius,
                        level > 0 ? greenAt(level) : Theme::resolve(Theme::kHairline, 0.5));
        // Level 0 gets the control outline and the others full green, the same rule as the cells.
        outline(painter, swatch, cellOutline(level));
        x += kSwatchSide + 2;
    }
    // The loop's last step added a 2-pixel swatch gap; this turns it into the same 6-pixel gap
    // used after "Less".
    x += 6 - 2;
    const QString more = tr("More");
    painter.drawText(QRectF(x, top, metrics.horizontalAdvance(more) + 1, kSwatchSide), Qt::AlignVCenter,
                     more);
}

} // namespace lirn
