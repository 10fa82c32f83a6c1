#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/Spring.h"
#include "ui/components/Theme.h"

#include <QWidget>

namespace lirn {

// A thin bar: a rounded track and over it a fill whose width follows the progress with a spring.
// It takes no clicks.
class ProgressBar : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        int height = 2;
        // Never more than half the height.
        qreal cornerRadius = 1;
        AdaptiveColor track = Theme::kTrack;
        // The fill is never narrower, also at no progress.
        qreal minimumFill = 0;
        Spring spring{0.35, 0.8};
    };

    explicit ProgressBar(const Look& look, QWidget* parent = nullptr);

    // 0 to 1; a change moves the fill with the spring.
    void setProgress(qreal progress);
    // Where the fill stands now (equal to progress once the spring has settled).
    qreal shownProgress() const { return m_shown; }
    void setFill(const AdaptiveColor& color, qreal opacity = 1);
    QColor fillColor() const;

    // The fill's width at the bar's width for a progress.
    static qreal fillWidth(qreal barWidth, qreal progress, qreal minimumFill);

    QSize sizeHint() const override { return QSize(40, m_look.height); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    qreal m_progress = 0;
    qreal m_shown = 0;
    AdaptiveColor m_fill;
    qreal m_fillOpacity = 1;
};

} // namespace lirn
