/*
 * Draws a grey 270° arc in a square widget and turns it by 30° every 80 ms while the widget is
 * shown; 12 steps, 960 ms, make a full turn.
 */
#include "ui/focus/LoadingSpinner.h"

#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr int kStepDegrees = 30;
constexpr int kStepMs = 80;
constexpr int kArcDegrees = 270;

} // namespace

LoadingSpinner::LoadingSpinner(int side, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
    setAccessibleName(tr("Loading"));
    m_turn.setInterval(kStepMs);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + kStepDegrees) % 360;
        update();
    });
}

void LoadingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timer runs only between show and hide, so a hidden spinner does not tick.
    m_turn.start();
}

void LoadingSpinner::hideEvent(QHideEvent* event)
{
    m_turn.stop();
    QWidget::hideEvent(event);
}

void LoadingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is an eighth of the side, at least 1.5, and the ring is inset by half a pen so the
    // stroke stays inside the widget.
    const qreal pen = std::max(1.5, width() / 8.0);
    const QRectF ring = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(Theme::habitColor(HabitColor::gray), pen, Qt::SolidLine, Qt::RoundCap));
    // Arc angles are in sixteenths of a degree; the negated angle moves the start clockwise.
    painter.drawArc(ring, -m_angle * 16, kArcDegrees * 16);
}

} // namespace lirn
