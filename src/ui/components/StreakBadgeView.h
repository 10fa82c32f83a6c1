#pragma once

#include "analytics/StreakData.h"
#include "model/AdaptiveColor.h"

#include <QWidget>

namespace lirn {

// One row of the active streaks: the habit's colour dot and name, its 30-day rate, and its current
// streak in a flame capsule coloured by its length.
class StreakBadgeView : public QWidget
{
    Q_OBJECT

public:
    explicit StreakBadgeView(const StreakData& streak, QWidget* parent = nullptr);

    // Grey for none, amber up to 3 days, orange up to 9, red from 10.
    static AdaptiveColor streakColor(qint64 currentStreak);
    // "73% last 30d": the rate's whole percent, truncated.
    static QString rateText(double completionRate30Days);

    const StreakData& streak() const { return m_streak; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF capsuleSize() const;

    StreakData m_streak;
};

} // namespace lirn
