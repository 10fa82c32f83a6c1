#include "ui/components/OverlayScrollBar.h"

#include "ui/components/Theme.h"

#include <QAbstractScrollArea>
#include <QEvent>

#include <algorithm>

namespace lirn {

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
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* own = area->verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, &OverlayScrollBar::followRange);
    connect(own, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
    connect(this, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    restyle();
    Theme::onAppearanceChange(this, [this] { restyle(); });
    followRange(own->minimum(), own->maximum());
    place();
}

void OverlayScrollBar::followRange(int minimum, int maximum)
{
    if (!m_area) {
        return;
    }
    followSteps();
    setRange(minimum, maximum);
    setValue(m_area->verticalScrollBar()->value());
    setVisible(maximum > minimum);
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
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
        place();
    }
    return QScrollBar::eventFilter(watched, event);
}

void OverlayScrollBar::place()
{
    if (!m_area) {
        return;
    }
    const QRect viewport = m_area->viewport()->geometry();
    const bool roomForInsets = viewport.height() > 2 * (kTopInset + kBottomInset);
    const int top = roomForInsets ? kTopInset : 0;
    const int bottom = roomForInsets ? kBottomInset : 0;
    setGeometry(viewport.right() + 1 - kWidth, viewport.top() + top, kWidth,
                std::max(0, viewport.height() - top - bottom));
    raise();
}

void OverlayScrollBar::restyle()
{
    // A style sheet rather than painting: the thumb it draws is also the one the bar hit-tests.
    const int margin = (kWidth - kThumbWidth) / 2;
    setStyleSheet(
        QStringLiteral(
            "QScrollBar:vertical { background: transparent; border: none; width: %1px; margin: 0px; }"
            "QScrollBar::handle:vertical { background: %2; border-radius: %3px; min-height: 28px;"
            " margin: 0px %4px 0px %4px; }"
            "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: %5; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: none;"
            " background: none; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(kWidth)
            .arg(Theme::cssColor(Theme::resolve(Theme::kControlOutline)))
            .arg(kThumbWidth / 2)
            .arg(margin)
            .arg(Theme::cssColor(Theme::resolve(Theme::kSecondaryText))));
}

} // namespace lirn
