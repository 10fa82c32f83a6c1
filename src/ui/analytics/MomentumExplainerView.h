#pragma once

#include "model/AdaptiveColor.h"

#include <QList>
#include <QScrollArea>

namespace lirn {

// How the daily score and habit momentum are made, in fixed words: the three parts of the score
// with their maxima, the score levels, and the six momentum states. Shows no figure of the user's.
// 320 px wide; scrolls when it is given less height than it needs.
class MomentumExplainerView : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kWidth = 320;

    struct ScoreThreshold
    {
        QString label;
        AdaptiveColor color;
    };

    static QList<ScoreThreshold> defaultScoreThresholds();

    explicit MomentumExplainerView(QWidget* parent = nullptr);

    // The height that shows everything without scrolling.
    int idealHeight() const;

private:
    QWidget* buildHeader();
    QWidget* buildDailyScore();
    QWidget* buildMomentum();
};

} // namespace lirn
