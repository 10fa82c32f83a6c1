#pragma once

#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// A progress bar of the detail panel: a control-grey track and a fill as wide as the ratio of the
// width, never narrower than kMinimumFill; the fill springs to a new ratio.
class HabitProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal shownRatio READ shownRatio WRITE setShownRatio)

public:
    static constexpr qreal kMinimumFill = 6;

    HabitProgressBar(int height, qreal cornerRadius, QWidget* parent = nullptr);

    void setProgress(qreal ratio, const AdaptiveColor& fill, qreal fillOpacity = 1);
    qreal ratio() const { return m_ratio; }
    qreal shownRatio() const { return m_shownRatio; }
    void setShownRatio(qreal ratio);
    // The fill's width at the bar's width for a ratio.
    static qreal fillWidth(qreal barWidth, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_cornerRadius;
    qreal m_ratio = 0;
    qreal m_shownRatio = 0;
    AdaptiveColor m_fill;
    qreal m_fillOpacity = 1;
};

} // namespace lirn
