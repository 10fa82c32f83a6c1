#include "ui/focus/SidewaysRow.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace lirn {

// The sheet's background laid over one end of the row, from clear to full: what lies under it
// fades out. It takes no clicks, so a half-faded chip still answers.
class SidewaysRowFade : public QWidget
{
public:
    SidewaysRowFade(Qt::Edge edge, QWidget* parent)
        : QWidget(parent)
        , m_edge(edge)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        Theme::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor full = Theme::resolve(Theme::kPanelBackground);
        QColor clear = full;
        clear.setAlpha(0);
        // Full over the outermost few pixels, so what lies at the very edge is gone.
        const bool fadesRight = m_edge == Qt::RightEdge;
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), 0));
        gradient.setColorAt(0, fadesRight ? clear : full);
        gradient.setColorAt(fadesRight ? 0.9 : 0.1, full);
        gradient.setColorAt(1, fadesRight ? full : clear);
        QPainter(this).fillRect(rect(), gradient);
    }

private:
    Qt::Edge m_edge;
};

SidewaysRow::SidewaysRow(QWidget* parent)
    : QScrollArea(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_content = new QWidget(this);
    auto* row = BoxLayouts::row(m_content, {1, 0, 1, 0}, 8);
    row->setSizeConstraint(QLayout::SetMinAndMaxSize);
    PlainScrollArea::makePlain(this, m_content);
    m_content->installEventFilter(this);
    m_leadingFade = new SidewaysRowFade(Qt::LeftEdge, this);
    m_trailingFade = new SidewaysRowFade(Qt::RightEdge, this);
    QScrollBar* bar = horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &SidewaysRow::refreshFades);
    connect(bar, &QScrollBar::rangeChanged, this, &SidewaysRow::refreshFades);
    fitContentHeight();
    placeFades();
    refreshFades();
}

void SidewaysRow::fitContentHeight()
{
    setFixedHeight(m_content->layout()->sizeHint().height());
}

bool SidewaysRow::hasMoreBefore() const
{
    return horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
}

bool SidewaysRow::hasMoreAfter() const
{
    return horizontalScrollBar()->value() < horizontalScrollBar()->maximum();
}

QSize SidewaysRow::sizeHint() const
{
    return {m_content->sizeHint().width(), m_content->sizeHint().height()};
}

QSize SidewaysRow::minimumSizeHint() const
{
    return {0, m_content->sizeHint().height()};
}

void SidewaysRow::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

void SidewaysRow::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeFades();
}

bool SidewaysRow::eventFilter(QObject* watched, QEvent* event)
{
    // The chips' sizes decide the row's height.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        fitContentHeight();
    }
    return QScrollArea::eventFilter(watched, event);
}

void SidewaysRow::placeFades()
{
    const QRect area = viewport()->geometry();
    const int width = std::min(kFadeWidth, area.width() / 2);
    m_leadingFade->setGeometry(area.left(), area.top(), width, area.height());
    m_trailingFade->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
    m_leadingFade->raise();
    m_trailingFade->raise();
}

void SidewaysRow::refreshFades()
{
    m_leadingFade->setVisible(hasMoreBefore());
    m_trailingFade->setVisible(hasMoreAfter());
}

} // namespace lirn
