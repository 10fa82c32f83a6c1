#pragma once

#include "model/FocusSession.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <array>
#include <optional>

namespace lirn {

// The weekday-by-hour grid of focus time: 7 columns (Sunday first) by 24 rows, each cell greener with
// the seconds of the sessions that started in that hour, with day and hour labels, a line naming the
// hovered cell and a "Less … More" legend. The grid is computed when the sessions are set, never
// while painting or hovering.
class FocusHeatmapView : public QWidget
{
    Q_OBJECT

public:
    // Seconds per weekday column (0 = Sunday) and hour row.
    using Grid = std::array<std::array<double, 24>, 7>;

    struct HoverTarget
    {
        int weekday = 0;
        int hour = 0;
        bool operator==(const HoverTarget&) const = default;
    };

    static constexpr qreal kLabelWidth = 30;
    static constexpr qreal kCellHeight = 13;
    static constexpr qreal kCellGap = 2;
    static constexpr qreal kRowSpacing = 3;
    static constexpr qreal kHoverLineHeight = 16;
    static constexpr qreal kSwatchSide = 12;

    explicit FocusHeatmapView(QWidget* parent = nullptr);

    // Each session's whole duration goes to the local weekday and hour of its start.
    static Grid grid(const QList<FocusSession>& sessions);
    static double maxValue(const Grid& grid);
    // The cell's share of the busiest cell (which divides only from above one second on).
    static double intensity(double seconds, double maxValue);
    // The line grey at 40 % for a cell without focus time (none, or only zero or negative
    // durations); green from 12 % to full with the intensity otherwise.
    static QColor cellColor(double seconds, double intensity);
    // The edge of a cell and of a legend swatch: the control outline when empty, the full green
    // otherwise. The faint greens alone do not stand out from the card; the edge makes every cell
    // that holds focus time a mark of its own, while the fill still orders the levels.
    static QColor cellOutline(double seconds);
    // "Mon 9am:" and "No sessions" or the duration ("1h 25m").
    static QString hoverLabel(const HoverTarget& target);
    static QString hoverValue(double seconds);

    void setSessions(const QList<FocusSession>& sessions);
    const Grid& currentGrid() const { return m_grid; }
    std::optional<HoverTarget> hoverTarget() const { return m_hoverTarget; }
    // What the pointer does: the cell under it, none once it leaves.
    void setHoverTarget(std::optional<HoverTarget> target);
    // Where a cell is drawn, at the current width.
    QRectF cellRect(int weekday, int hour) const;
    QRectF hoverLineRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qreal headerHeight() const;
    qreal cellWidth() const;
    qreal gridTop() const;
    qreal legendTop() const;
    std::optional<HoverTarget> targetAt(const QPointF& point) const;
    void paintHeader(QPainter& painter) const;
    void paintCells(QPainter& painter) const;
    void paintHoverLine(QPainter& painter) const;
    void paintLegend(QPainter& painter) const;

    Grid m_grid{};
    double m_maxValue = 0;
    std::optional<HoverTarget> m_hoverTarget;
};

} // namespace lirn
