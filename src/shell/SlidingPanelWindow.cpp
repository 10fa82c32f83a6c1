/*
 * A side panel window that uncovers its content by animating a revealed width from its left edge.
 * Each width change reshapes the window through updateShape, which asks bodyShape for the
 * uncovered strip cut to the rounded right corners. Only one slide runs at a time, and starting a
 * new one stops the previous one.
 */
#include "shell/SlidingPanelWindow.h"

#include "ui/components/Fonts.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace lirn {

SlidingPanelWindow::SlidingPanelWindow(const QString& id, QWidget* content, QWidget* parent)
    : ShellPanel(Focus::whenAsked, parent)
    , m_id(id)
    , m_content(content)
    , m_revealedWidth(0)
{
    setWindowTitle(QStringLiteral("Lirn ") + id);
    setFont(Fonts::font(13));
    setCorners(kCornerRadius, PanelShape::RightCorners);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window's size is set from outside; the content follows it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    if (content) {
        layout->addWidget(content);
    }
}

void SlidingPanelWindow::reveal()
{
    // Reveal always starts from zero, so a panel caught halfway through a retract closes at once
    // and then grows to its full frame width.
    slide(0, frame().width(), nullptr);
}

void SlidingPanelWindow::retract(std::function<void()> done)
{
    slide(frame().width(), 0, std::move(done));
}

bool SlidingPanelWindow::isSliding() const
{
    return m_slide && m_slide->state() == QAbstractAnimation::Running;
}

void SlidingPanelWindow::slide(int from, int to, std::function<void()> done)
{
    // Stopping a Qt animation does not emit finished, so the done callback of an interrupted
    // retract never runs.
    if (m_slide) {
        m_slide->stop();
        m_slide->deleteLater();
    }
    // The start width is applied at once, so the shape matches the slide's first value before any
    // valueChanged arrives.
    setRevealedWidth(from);
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kSlideDurationMs);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setRevealedWidth(value.toInt()); });
    connect(animation, &QAbstractAnimation::finished, this, [this, animation, done = std::move(done)] {
        // The animation frees itself when it ends, which leaves the m_slide QPointer null.
        animation->deleteLater();
        if (done) {
            done();
        }
    });
    m_slide = animation;
    animation->start();
}

void SlidingPanelWindow::setRevealedWidth(int width)
{
    // Equal widths return early, so repeated animation values do not recompute the window shape.
    if (width == m_revealedWidth) {
        return;
    }
    m_revealedWidth = width;
    updateShape();
}

QRegion SlidingPanelWindow::bodyShape() const
{
    // An empty mask would show the whole window, so the covered panel keeps one column, which
    // lies behind the main panel.
    const QRect uncovered(0, 0, std::max(1, m_revealedWidth), frame().height());
    const QRegion rounded = ShellPanel::bodyShape();
    // When corners give no shape, the plain strip is used. Otherwise the rounded shape is clipped
    // to the strip: at width 0 only a one-column strip of the rounded body remains.
    return rounded.isEmpty() ? QRegion(uncovered) : rounded.intersected(uncovered);
}

} // namespace lirn
