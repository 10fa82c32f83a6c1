#pragma once

#include "ui/components/Motion.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace lirn {

class FocusSessionTimerOverlay;

// A filled circle with a soft glow of its colour around it, painted (no graphics effect).
void paintGlowingDot(QPainter& painter, const QPointF& center, qreal diameter, const QColor& color,
                     qreal glowRadius, qreal glowOpacity);
// A symbol with the same kind of glow behind it.
void paintGlowingSymbol(QPainter& painter, const QPointF& center, const QString& symbol, qreal size,
                        const QColor& color, qreal glowRadius, qreal glowOpacity);

// The timer shrunk to a dot: the status dot (a star once the habit goal is reached), centred.
// It grows in from 0.4 of its size as it fades in.
class TimerDotView : public QWidget
{
    Q_OBJECT

public:
    explicit TimerDotView(FocusSessionTimerOverlay* overlay);

    void appear(const Motion& motion);
    QColor shownColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusSessionTimerOverlay* m_overlay;
    qreal m_reveal = 1;
};

// The compact pill: status mark, the elapsed time (or "Goal reached!", or the distracting
// application with its countdown) and a chevron, centred as one group, painted. A tick repaints
// it; the celebration cross-fades in 0.3 s.
class TimerPillView : public QWidget
{
    Q_OBJECT

public:
    explicit TimerPillView(FocusSessionTimerOverlay* overlay);

    void appear(const Motion& motion);
    // After a change of the session, the distraction or the goal flags.
    void refresh();
    // After a tick: the time text only.
    void refreshTime();

    // The texts shown now, left to right (the time, or the application and the countdown).
    QStringList shownTexts() const;
    QColor statusMarkColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusSessionTimerOverlay* m_overlay;
    qreal m_reveal = 1;
    // 0 shows the time, 1 "Goal reached!".
    qreal m_celebration = 0;
    bool m_celebrating = false;
    // Where the last paint put the time text (and the chevron after it).
    QRect m_timeRect;
    qsizetype m_timeLength = -1;
};

} // namespace lirn
