#include "ui/components/CardOutline.h"

#include "ui/components/CardBackground.h"
#include "ui/components/Theme.h"

#include <QEvent>
#include <QPainter>

namespace lirn {

CardOutline::CardOutline(QWidget* card, qreal cornerRadius, Color color)
    : QWidget(card)
    , m_cornerRadius(cornerRadius)
    , m_color(std::move(color))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(card->rect());
    raise();
    card->installEventFilter(this);
    Theme::repaintOnAppearanceChange(this);
}

bool CardOutline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // A row added to the card later would otherwise lie over the outline.
    if (watched == parent() && event->type() == QEvent::ChildAdded &&
        static_cast<QChildEvent*>(event)->child() != this) {
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void CardOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCardOutline(painter, rect(), m_cornerRadius, m_color ? m_color() : QColor());
}

} // namespace lirn
