#pragma once

#include "model/AdaptiveColor.h"

#include <QList>
#include <QWidget>

namespace lirn {

// A row of up to seven 8 × 8 dots, one per day flag: the colour when set, control grey with the control
// outline when not.
class WeekDotGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDot = 8;
    static constexpr int kSpacing = 3;
    static constexpr int kMaxDots = 7;

    WeekDotGrid(const QList<bool>& weekDays, const AdaptiveColor& color, QWidget* parent = nullptr);

    void setWeekDays(const QList<bool>& weekDays);
    int dotCount() const;
    QRect dotRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<bool> m_weekDays;
    AdaptiveColor m_color;
};

} // namespace lirn
