/*
 * Paints one palette colour as a filled circle of fixed size. On top it draws either the selection
 * ring or, where the theme finds the colour too close to the panel background, a 1 px edge. The
 * ring state is set from outside through setRinged, which repaints only on a change.
 */
#include "ui/goals/GoalColorSwatch.h"

#include "model/Appearance.h"
#include "ui/components/HexColor.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kRingWidth = 2;

} // namespace

GoalColorSwatch::GoalColorSwatch(const QString& hex, QWidget* parent)
    : QAbstractButton(parent)
    , m_hex(hex)
{
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
    // The hex text serves as the accessible name and tooltip, since the swatch shows no text of
    // its own.
    setAccessibleName(hex);
    setToolTip(hex);
    Theme::repaintOnAppearanceChange(this);
}

void GoalColorSwatch::setRinged(bool ringed)
{
    if (ringed != m_ringed) {
        m_ringed = ringed;
        update();
    }
}

void GoalColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, kSide, kSide);
    // Parsed on every paint from the hex given at construction.
    const QColor fill = colorFromHex(m_hex);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (!m_ringed) {
        // When edgeFor returns no colour, only the fill is drawn.
        if (const std::optional<QColor> edge =
                Theme::edgeFor(fill, Theme::kPanelBackground, currentAppearance())) {
            painter.setPen(QPen(*edge, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    } else {
        // Stroked inside the edge: the pen's centre line runs half its width in.
        QPen ring(Theme::resolve(Theme::kSelectionRing), kRingWidth, Qt::SolidLine, Qt::FlatCap,
                  Qt::MiterJoin);
        ring.setMiterLimit(10);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        const qreal inset = kRingWidth / 2;
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
}

} // namespace lirn
