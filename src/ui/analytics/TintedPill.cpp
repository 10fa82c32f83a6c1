/*
 * Draws a short text centred in a capsule whose colours come from a Look: either the text colour
 * at tintOpacity as the fill, or a separate fill, plus an optional 1 px outline. sizeHint measures
 * the text in the Look's font and adds the padding, and minimumSizeHint returns the same size, so
 * layouts do not squeeze the pill below its text. Colours are resolved at paint time, so an
 * appearance change only needs a repaint.
 */
#include "ui/analytics/TintedPill.h"

#include "ui/components/Fonts.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"
#include "ui/components/WashText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace lirn {

TintedPill::Look TintedPill::Look::tinted(const AdaptiveColor& color, qreal pixelSize, QFont::Weight weight,
                                          const QMargins& padding)
{
    Look look;
    look.pixelSize = pixelSize;
    look.weight = weight;
    look.color = color;
    look.padding = padding;
    return look;
}

TintedPill::TintedPill(const QString& text, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_look(look)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    Theme::repaintOnAppearanceChange(this);
}

QColor TintedPill::textColor() const
{
    const QColor color = Theme::resolve(m_look.color);
    // With an explicit fill the text uses the colour as is; on the default tint it goes through
    // textOnWash instead.
    return m_look.fill ? color : textOnWash(color);
}

QColor TintedPill::fillColor() const
{
    return m_look.fill ? Theme::resolve(*m_look.fill) : Theme::resolve(m_look.color, m_look.tintOpacity);
}

QFont TintedPill::textFont() const
{
    return Fonts::font(m_look.pixelSize, m_look.weight);
}

QSize TintedPill::sizeHint() const
{
    // For text 20.3 px wide with the default padding: qCeil(20.3) + 6 + 6 = 33 px wide.
    const QFontMetricsF metrics(textFont());
    return QSize(qCeil(metrics.horizontalAdvance(m_text)) + m_look.padding.left() + m_look.padding.right(),
                 qCeil(metrics.height()) + m_look.padding.top() + m_look.padding.bottom());
}

void TintedPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres so it stays sharp and is not
    // clipped at the widget edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A radius of half the height rounds the ends fully into a capsule, whatever width the text
    // gives.
    const qreal radius = frame.height() / 2;
    fillRoundedRect(painter, frame, radius, fillColor());
    if (m_look.outline) {
        strokeRoundedRect(painter, frame, radius,
                          QPen(Theme::resolve(*m_look.outline, m_look.outlineOpacity), 1));
    }
    painter.setFont(textFont());
    painter.setPen(textColor());
    // The text is centred in the padded area of the unadjusted rect, not the inset frame.
    painter.drawText(QRectF(rect()).marginsRemoved(m_look.padding), Qt::AlignCenter, m_text);
}

} // namespace lirn
