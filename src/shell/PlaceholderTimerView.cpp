#include "shell/PlaceholderTimerView.h"

#include "core/NotificationCenter.h"
#include "shell/TimerPanel.h"
#include "ui/components/ShellPalette.h"

#include <QMouseEvent>
#include <QPainter>

namespace lirn {

PlaceholderTimerView::PlaceholderTimerView(QWidget* parent)
    : QWidget(parent)
    , m_session(FocusSession::newSession(QString()))
{
    setCursor(Qt::PointingHandCursor);
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_tick.start();
}

void PlaceholderTimerView::setExpanded(bool expanded)
{
    m_expanded = expanded;
    const QSize size = expanded ? TimerPanel::kExpandedSize : TimerPanel::kCompactSize;
    NotificationCenter::instance().postTimerWindowResize(expanded, size.width(), size.height());
    update();
}

void PlaceholderTimerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        setExpanded(!m_expanded);
    }
}

void PlaceholderTimerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ShellPalette::resolve(ShellPalette::panel()));
    QFont font = painter.font();
    font.setPixelSize(m_expanded ? 28 : 16);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(ShellPalette::resolve(ShellPalette::primaryText()));
    painter.drawText(rect(), Qt::AlignCenter, m_session.formattedDuration());
}

} // namespace lirn
