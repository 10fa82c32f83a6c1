#pragma once

#include "model/AdaptiveColor.h"

#include <QFont>
#include <QWidget>

#include <optional>

namespace lirn {

// A circular progress ring with optional centred texts: a faint track, and an arc from the top,
// clockwise, for the progress clamped to 0…1. A new progress springs into place.
class ProgressRingView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal shownProgress READ shownProgress WRITE setShownProgress)

public:
    // How the label fits the ring's width: shrunk down to 70 % of its size, then cut with an ellipsis.
    struct LabelFit
    {
        qreal scale = 1;
        QString text;
    };

    ProgressRingView(double progress, const AdaptiveColor& color, qreal size, qreal lineWidth,
                     std::optional<QString> label = std::nullopt,
                     std::optional<QString> sublabel = std::nullopt, QWidget* parent = nullptr);

    static double clampedProgress(double progress);
    static LabelFit fitLabel(const QString& label, const QFont& font, qreal width);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    // The arc as drawn now (it trails progress() while the spring runs).
    qreal shownProgress() const { return m_shownProgress; }
    void setShownProgress(qreal progress);

    QFont labelFont() const;
    QFont sublabelFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintTexts(QPainter& painter, const QRectF& frame);

    double m_progress;
    AdaptiveColor m_color;
    qreal m_size;
    qreal m_lineWidth;
    std::optional<QString> m_label;
    std::optional<QString> m_sublabel;
    qreal m_shownProgress;
};

} // namespace lirn
