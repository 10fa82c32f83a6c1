#pragma once

#include "model/AdaptiveColor.h"

#include <QAbstractButton>
#include <QColor>

namespace lirn {

// A labelled on/off switch: the label at the left, at the right end a capsule track (green on,
// field grey off) with a knob that springs across: white, or the ink where white does not stand out
// from the green (the dark appearance).
class GreenSwitchToggle : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(qreal knobProgress READ knobProgress WRITE setKnobProgress)

public:
    static constexpr QSize kTrackSize{36, 20};
    static constexpr int kKnobSide = 16;

    explicit GreenSwitchToggle(const QString& label, QWidget* parent = nullptr);

    // The label's colour: the dim grey unless a form gives its controls' ink.
    void setLabelColor(const AdaptiveColor& color);

    // 0 off, 1 on; in between while the knob moves.
    qreal knobProgress() const { return m_knobProgress; }
    void setKnobProgress(qreal progress);
    QRectF trackRect() const;
    QRectF knobRect() const;
    QRectF labelRect() const;
    // The knob's colour at a progress, turning with the track from white to the mark on the green.
    static QColor knobColor(qreal progress);

    QSize sizeHint() const override;

protected:
    // The label's text and the switch take clicks; the gap between them does not.
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_knobProgress = 0;
    AdaptiveColor m_labelColor;
};

} // namespace lirn
