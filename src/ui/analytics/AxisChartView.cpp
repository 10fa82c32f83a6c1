/*
 * Paints a chart by hand inside a fixed-height widget. setSeries stores the values and both axes'
 * marks, then layoutAxes, run again on every resize, measures the labels to place the plot
 * rectangle and every label rectangle before calling layoutData. paintEvent draws the grid and the
 * data antialiased, then the value and category labels without antialiasing. xFor and yFor map
 * values into the plot through ChartAxis::position, the vertical one from the bottom up. Which
 * side the value labels sit on is fixed by m_valueSide when the chart is built.
 */
#include "ui/analytics/AxisChartView.h"

#include "ui/components/FaintLine.h"
#include "ui/components/Fonts.h"
#include "ui/components/PaintedMarks.h"
#include "ui/components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lirn {

namespace {

// Dashes of 4 px and gaps of 4 px.
constexpr qreal kGridDash = 4;

} // namespace

AxisChartView::AxisChartView(int height, ValueSide valueSide, qreal categoryLabelSize, QWidget* parent)
    : QWidget(parent)
    , m_valueSide(valueSide)
    , m_valueFont(Fonts::font(ChartAxis::kLabelPixelSize))
    , m_categoryFont(Fonts::font(categoryLabelSize))
{
    setFixedHeight(height);
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

qreal AxisChartView::xFor(double value) const
{
    return ChartAxis::position(m_horizontal, value, m_plot.left(), m_plot.right());
}

qreal AxisChartView::yFor(double value) const
{
    // The bottom and top are passed in that order, so larger values land higher up the plot.
    return ChartAxis::position(m_vertical, value, m_plot.bottom(), m_plot.top());
}

void AxisChartView::setSeries(const QList<double>& values, const AxisMarks& horizontal,
                              const AxisMarks& vertical)
{
    m_values = values;
    m_horizontal = horizontal;
    m_vertical = vertical;
    // The layout is redone before the repaint, because label widths and the plot's bounds depend
    // on the new marks.
    layoutAxes();
    update();
}

void AxisChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutAxes();
}

void AxisChartView::layoutAxes()
{
    // The value column is as wide as the widest value label, rounded up, plus the gap, on
    // whichever side the value labels sit. The plot's horizontal span starts from the remaining
    // width.
    const QFontMetricsF valueMetrics(m_valueFont);
    const QFontMetricsF categoryMetrics(m_categoryFont);
    qreal valueColumn = 0;
    for (const QString& label : std::as_const(m_vertical.labels)) {
        valueColumn = std::max(valueColumn, valueMetrics.horizontalAdvance(label));
    }
    valueColumn = std::ceil(valueColumn);
    const bool leading = m_valueSide == ValueSide::leading;
    const qreal left = leading ? valueColumn + kValueLabelGap : 0;
    const qreal right = width() - (leading ? 0 : valueColumn + kValueLabelGap);

    QList<qreal> widths;
    for (const QString& label : std::as_const(m_horizontal.labels)) {
        widths << categoryMetrics.horizontalAdvance(label);
    }
    // ChartAxis::layoutHorizontal returns the plot's final left and right, and for each category
    // label it shows, the label's index and its left and width. `shown` holds indices into
    // m_horizontal.labels.
    const ChartAxis::HorizontalLayout across = ChartAxis::layoutHorizontal(m_horizontal, widths, left, right);
    // The value labels are centred on their grid lines: the top one needs half its height above
    // the plot, the bottom one as much below it, clear of the labels under the plot (which may
    // reach under it when the plot is inset).
    const qreal halfValueLabel = std::ceil(valueMetrics.height() / 2);
    // The category labels sit at least one pixel below half a value label's height, so the bottom
    // value label never meets them. For example, a value label 14 high gives a half of 7 and a gap
    // of at least 8.
    const qreal categoryGap = std::max(kCategoryLabelGap, halfValueLabel + 1);
    const qreal bottom = std::floor(height() - categoryGap - categoryMetrics.height());
    m_plot = QRectF(QPointF(across.plotLeft, halfValueLabel),
                    QPointF(across.plotRight, std::max(bottom, halfValueLabel + 1)));

    m_horizontalLabels.clear();
    for (qsizetype i = 0; i < across.shown.size(); ++i) {
        m_horizontalLabels << AxisLabel{m_horizontal.labels[across.shown[i]],
                                        QRectF(across.lefts[i], m_plot.bottom() + categoryGap,
                                               across.widths[i], categoryMetrics.height())};
    }
    m_verticalLabels.clear();
    for (qsizetype i = 0; i < m_vertical.values.size() && i < m_vertical.labels.size(); ++i) {
        const qreal labelWidth = valueMetrics.horizontalAdvance(m_vertical.labels[i]);
        const qreal x =
            leading ? m_plot.left() - kValueLabelGap - labelWidth : m_plot.right() + kValueLabelGap;
        // Each value label is centred vertically on the y of its grid line.
        const qreal y = yFor(m_vertical.values[i]) - valueMetrics.height() / 2;
        m_verticalLabels << AxisLabel{m_vertical.labels[i], QRectF(x, y, labelWidth, valueMetrics.height())};
    }
    layoutData();
}

void AxisChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGrid(painter);
    paintData(painter);
    // Antialiasing is turned off for the labels after the grid and data are drawn, so text is
    // drawn without it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintLabels(painter, m_verticalLabels, m_valueFont,
                m_valueSide == ValueSide::leading ? Qt::AlignRight | Qt::AlignVCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    paintLabels(painter, m_horizontalLabels, m_categoryFont, Qt::AlignCenter);
}

void AxisChartView::paintGrid(QPainter& painter) const
{
    const qreal ratio = devicePixelRatioF();
    // The dash pattern counts in pen widths, so it is scaled by the device pixel ratio to keep
    // 4-pixel dashes. For example, at a ratio of 2 the pattern becomes 8 and 8.
    QPen grid = faintLinePen(ratio);
    // The pattern counts in pen widths, which are device pixels here.
    grid.setDashPattern({kGridDash * ratio, kGridDash * ratio});
    painter.setPen(grid);
    for (const double value : m_vertical.values) {
        // onDevicePixel snaps each line's y onto a device pixel, using the widget height and the
        // pixel ratio.
        const qreal y = onDevicePixel(yFor(value), height(), ratio);
        painter.drawLine(QPointF(m_plot.left(), y), QPointF(m_plot.right(), y));
        // Records each grid line's rectangle, pen colour and the name "grid line" with
        // PaintedMarks.
        PaintedMarks::record(painter,
                             QRectF(m_plot.left(), y - grid.widthF() / 2, m_plot.width(), grid.widthF()),
                             grid.color(), QStringLiteral("grid line"));
    }
}

void AxisChartView::paintLabels(QPainter& painter, const QList<AxisLabel>& labels, const QFont& font,
                                Qt::Alignment alignment) const
{
    painter.setFont(font);
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    for (const AxisLabel& label : labels) {
        // TextDontClip lets a label wider or taller than its rectangle draw in full, still aligned
        // within the rectangle.
        painter.drawText(label.rect, int(alignment | Qt::TextDontClip), label.text);
    }
}

} // namespace lirn
