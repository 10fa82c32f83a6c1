#include "ui/components/OverlayScrollBar.h"

#include "ui/components/Animations.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace lirn {

namespace {

const QString kFade = QStringLiteral("fade");

// Pointer motion over an area mostly reaches its children, and a widget that does not track the
// mouse is never sent a move without a button; the application's event filters still see every
// move. One watcher hands them to the bars whose area they cross.
class PointerMotionWatcher : public QObject
{
public:
    static void watchFor(OverlayScrollBar* bar)
    {
        static QPointer<PointerMotionWatcher> watcher;
        if (!watcher) {
            watcher = new PointerMotionWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
        watcher->m_bars.removeAll(nullptr);
        watcher->m_bars.append(bar);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove || !watched->isWidgetType()) {
            return false;
        }
        const auto* widget = static_cast<QWidget*>(watched);
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        for (const QPointer<OverlayScrollBar>& bar : std::as_const(m_bars)) {
            auto* area = bar ? qobject_cast<QAbstractScrollArea*>(bar->parentWidget()) : nullptr;
            if (area && (area == widget || area->isAncestorOf(widget))) {
                bar->followPointer(at);
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    QList<QPointer<OverlayScrollBar>> m_bars;
};

} // namespace

OverlayScrollBar* OverlayScrollBar::attach(QAbstractScrollArea* area)
{
    if (OverlayScrollBar* existing = of(area)) {
        return existing;
    }
    return new OverlayScrollBar(area);
}

OverlayScrollBar* OverlayScrollBar::of(const QAbstractScrollArea* area)
{
    return area ? area->findChild<OverlayScrollBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

OverlayScrollBar::OverlayScrollBar(QAbstractScrollArea* area)
    : QScrollBar(Qt::Vertical, area)
    , m_area(area)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Only for the slider's geometry, which the style then hit-tests: no arrows, a thumb long enough
    // to catch. The thumb itself is painted here.
    setStyleSheet(QStringLiteral("QScrollBar:vertical { background: transparent; border: none; margin: 0px; }"
                                 "QScrollBar::handle:vertical { min-height: 28px; margin: 0px; }"
                                 "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px;"
                                 " border: none; }"));
    hide();
    m_restTimer.setSingleShot(true);
    connect(&m_restTimer, &QTimer::timeout, this, &OverlayScrollBar::restWhenLeftAlone);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* own = area->verticalScrollBar();
    setRange(own->minimum(), own->maximum());
    setValue(own->value());
    followSteps();
    connect(own, &QScrollBar::rangeChanged, this, &OverlayScrollBar::followRange);
    connect(own, &QScrollBar::valueChanged, this, [this](int value) {
        setValue(value);
        reveal();
    });
    connect(this, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    connect(this, &QScrollBar::sliderPressed, this, qOverload<>(&QWidget::update));
    connect(this, &QScrollBar::sliderReleased, this, [this] {
        update();
        m_restTimer.start(kRestDelayMs);
    });
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    PointerMotionWatcher::watchFor(this);
    Theme::repaintOnAppearanceChange(this);
    place();
}

bool OverlayScrollBar::hasMore() const
{
    return maximum() > minimum();
}

bool OverlayScrollBar::isWide() const
{
    return m_hovered || m_pointerNear || isSliderDown();
}

void OverlayScrollBar::setPointerNear(bool near)
{
    if (near != m_pointerNear) {
        m_pointerNear = near;
        update();
    }
}

void OverlayScrollBar::followPointer(const QPointF& globalPosition)
{
    if (!m_area || !hasMore() || !m_area->isVisible()) {
        return;
    }
    const QRectF reach = QRectF(rect()).adjusted(-kNearReach, 0, 0, 0);
    setPointerNear(reach.contains(mapFromGlobal(globalPosition)));
    reveal();
}

void OverlayScrollBar::reveal(int restAfterMs)
{
    if (!m_area || !hasMore() || !m_area->isVisible()) {
        return;
    }
    // Every move of the pointer reveals it again: only a bar that is not there yet fades in.
    if (m_targetOpacity < 1 || !isVisible()) {
        m_targetOpacity = 1;
        Animations::animateValue(this, kFade, m_opacity, 1.0, Motion(),
                                 [this](const QVariant& value) { m_opacity = value.toReal(); });
    }
    // Its window may have grown or moved the area within it since it last showed.
    place();
    show();
    update();
    // A flash outlasts a scroll that comes during it.
    if (!m_restTimer.isActive() || m_restTimer.remainingTime() < restAfterMs) {
        m_restTimer.start(restAfterMs);
    }
}

void OverlayScrollBar::rest()
{
    m_restTimer.stop();
    m_targetOpacity = 0;
    Animations::animateValue(
        this, kFade, m_opacity, 0.0, Motion(), [this](const QVariant& value) { m_opacity = value.toReal(); },
        [this] { hide(); });
}

void OverlayScrollBar::restWhenLeftAlone()
{
    // Never away from under the pointer or the dragging hand.
    if (isWide()) {
        m_restTimer.start(kRestDelayMs);
        return;
    }
    fadeOut();
}

void OverlayScrollBar::fadeOut()
{
    // The timer, not the fade, decides when: with animations scaled to nothing it still hides.
    m_targetOpacity = 0;
    Animations::animateValue(
        this, kFade, m_opacity, 0.0, Motion::withCurve(Motion::Curve::easeOut, kFadeMs / 1000.0),
        [this](const QVariant& value) {
            m_opacity = value.toReal();
            update();
        },
        [this] { hide(); });
}

void OverlayScrollBar::followRange(int minimum, int maximum)
{
    if (!m_area) {
        return;
    }
    const bool hadMore = hasMore();
    followSteps();
    setRange(minimum, maximum);
    setValue(m_area->verticalScrollBar()->value());
    if (!hasMore()) {
        rest();
    } else if (!hadMore) {
        // The content has just grown past the area: say once that it scrolls now.
        reveal(kFlashMs);
    }
    // An area sets its bar's page step (px for a scroll area, lines for a text field) right after
    // its range: read it once that is done.
    QMetaObject::invokeMethod(this, &OverlayScrollBar::followSteps, Qt::QueuedConnection);
}

void OverlayScrollBar::followSteps()
{
    if (m_area) {
        setPageStep(m_area->verticalScrollBar()->pageStep());
        setSingleStep(m_area->verticalScrollBar()->singleStep());
    }
}

bool OverlayScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    // The area as its parent, a plain QObject: it hides a last time while it is destroyed, when it is
    // no scroll area any more.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        place();
        break;
    case QEvent::Show:
        place();
        if (watched == parent()) {
            reveal(kFlashMs);
        }
        break;
    case QEvent::Hide:
        if (watched == parent()) {
            setPointerNear(false);
            rest();
        }
        break;
    case QEvent::Enter:
        reveal();
        break;
    case QEvent::Leave:
        // Moving between the viewport and the area's strip leaves neither the area.
        if (watched == parent()) {
            setPointerNear(false);
        }
        break;
    default:
        break;
    }
    return QScrollBar::eventFilter(watched, event);
}

void OverlayScrollBar::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    reveal();
    QScrollBar::enterEvent(event);
}

void OverlayScrollBar::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    m_restTimer.start(kRestDelayMs);
    QScrollBar::leaveEvent(event);
}

void OverlayScrollBar::place()
{
    if (!m_area) {
        return;
    }
    const QRect viewport = m_area->viewport()->geometry();
    const int x = m_besideViewport ? viewport.right() + 1 : viewport.right() + 1 - kWidth;
    const int bottom = bottomInset(viewport);
    const bool roomForInsets = viewport.height() > 2 * (kEndInset + bottom);
    const int topGap = roomForInsets ? kEndInset : 0;
    const int bottomGap = roomForInsets ? bottom : 0;
    setGeometry(x, viewport.top() + topGap, kWidth, std::max(0, viewport.height() - topGap - bottomGap));
    raise();
}

int OverlayScrollBar::bottomInset(const QRect& viewport) const
{
    const QWidget* window = m_area->window();
    const int belowArea = window->height() - 1 - m_area->mapTo(window, viewport.bottomLeft()).y();
    return std::max(kEndInset, kCornerClearance - belowArea);
}

void OverlayScrollBar::setBesideViewport(bool beside)
{
    m_besideViewport = beside;
    place();
}

QRect OverlayScrollBar::thumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const int thickness = isWide() ? kWideThumb : kThinThumb;
    return QRect(width() - kEdgeGap - thickness, slider.top(), thickness, slider.height());
}

void OverlayScrollBar::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    const QRect thumb = thumbRect();
    const QColor colour = Theme::resolve(isWide() ? Theme::kSecondaryText : Theme::kControlOutline);
    fillRoundedRect(painter, QRectF(thumb), thumb.width() / 2.0, colour);
}

} // namespace lirn
