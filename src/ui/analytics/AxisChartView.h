#pragma once

#include "ui/analytics/ChartAxis.h"

#include <QWidget>

namespace lirn {

// A painted chart over two axes, as the analytics cards draw them: a clear plot with a dashed
// hairline grid on the value marks, value labels beside the plot on the leading or trailing side
// and the category or date labels under it, all 9 px (or as set) in the secondary text colour.
// The axes are laid out whenever the data or the size changes, never while painting; subclasses
// paint the data over the grid.
class AxisChartView : public QWidget
{
    Q_OBJECT

public:
    enum class ValueSide
    {
        leading,
        trailing,
    };

    // Between a value label and the plot, and between the plot and the labels under it.
    static constexpr qreal kValueLabelGap = 4;
    static constexpr qreal kCategoryLabelGap = 3;

    AxisChartView(int height, ValueSide valueSide, qreal categoryLabelSize = ChartAxis::kLabelPixelSize,
                  QWidget* parent = nullptr);

    // One value a category along the horizontal axis, with both axes' marks.
    void setSeries(const QList<double>& values, const AxisMarks& horizontal, const AxisMarks& vertical);
    const QList<double>& values() const { return m_values; }
    const AxisMarks& horizontalMarks() const { return m_horizontal; }
    const AxisMarks& verticalMarks() const { return m_vertical; }
    QRectF plotRect() const { return m_plot; }
    // The labels drawn, in the chart's coordinates.
    const QList<AxisLabel>& horizontalLabels() const { return m_horizontalLabels; }
    const QList<AxisLabel>& verticalLabels() const { return m_verticalLabels; }

    qreal xFor(double value) const;
    qreal yFor(double value) const;

protected:
    // Works out the data's geometry again once the axes are laid out (the plot may have moved).
    virtual void layoutData() {}
    virtual void paintData(QPainter& painter) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutAxes();
    void paintGrid(QPainter& painter) const;
    void paintLabels(QPainter& painter, const QList<AxisLabel>& labels, const QFont& font,
                     Qt::Alignment alignment) const;

    ValueSide m_valueSide;
    QList<double> m_values;
    QFont m_valueFont;
    QFont m_categoryFont;
    AxisMarks m_horizontal;
    AxisMarks m_vertical;
    QRectF m_plot;
    QList<AxisLabel> m_horizontalLabels;
    QList<AxisLabel> m_verticalLabels;
};

} // namespace lirn
