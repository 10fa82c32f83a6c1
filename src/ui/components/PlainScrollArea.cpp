#include "ui/components/PlainScrollArea.h"

#include "ui/components/PanelShape.h"

#include <QEvent>

namespace lirn {

namespace {

// Sets the viewport's mask to the rounded rectangle whenever the viewport changes size.
class RoundedMask : public QObject
{
public:
    RoundedMask(QWidget* viewport, qreal radius)
        : QObject(viewport)
        , m_viewport(viewport)
        , m_radius(radius)
    {
        viewport->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Resize) {
            apply();
        }
        return false;
    }

private:
    void apply()
    {
        m_viewport->setMask(PanelShape::region(m_viewport->size(), m_radius, PanelShape::AllCorners));
    }

    QWidget* m_viewport;
    qreal m_radius;
};

} // namespace

PlainScrollArea::PlainScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    makePlain(this, content);
}

void PlainScrollArea::makePlain(QScrollArea* scroll, QWidget* content)
{
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // setWidget turns the content's own background on.
    content->setAutoFillBackground(false);
}

void PlainScrollArea::clipToRoundedRect(QScrollArea* scroll, qreal radius)
{
    new RoundedMask(scroll->viewport(), radius);
}

} // namespace lirn
