#include "ui/dashboard/OnboardingTipCallout.h"

#include "ui/components/Animations.h"
#include "ui/components/Fonts.h"
#include "ui/components/Motion.h"
#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lirn {

namespace {

constexpr qreal kPadding = 12;
constexpr qreal kTextSpacing = 5;
constexpr qreal kCloseSide = 16;
constexpr qreal kCloseGap = 10;
constexpr qreal kHiddenScale = 0.94;

QFont titleFont()
{
    return Fonts::font(12, QFont::DemiBold);
}

QFont messageFont()
{
    return Fonts::font(11);
}

qreal wrappedHeight(const QFont& font, const QString& text, qreal width)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text).height();
}

} // namespace

std::optional<QRectF> OnboardingTipAnchorKey::reduce(const std::optional<QRectF>& current,
                                                     const std::optional<QRectF>& next)
{
    return next ? next : current;
}

QPainterPath CalloutShape::path(const QRectF& rect) const
{
    const qreal r = cornerRadius;
    const qreal bodyTop = rect.top() + arrowHeight;
    const qreal tipX = rect.left() + rect.width() * arrowFraction;
    const qreal leftBase = std::max(tipX - arrowWidth / 2, rect.left() + r + 2);
    const qreal rightBase = std::min(tipX + arrowWidth / 2, rect.right() - r - 2);

    QPainterPath path;
    path.moveTo(rect.left() + r, bodyTop);
    path.lineTo(leftBase, bodyTop);
    path.lineTo(tipX, rect.top());
    path.lineTo(rightBase, bodyTop);
    path.lineTo(rect.right() - r, bodyTop);
    // Qt's arcs run counter-clockwise for positive spans; negative spans turn clockwise on screen.
    path.arcTo(QRectF(rect.right() - 2 * r, bodyTop, 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - r);
    path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(rect.left() + r, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.lineTo(rect.left(), bodyTop + r);
    path.arcTo(QRectF(rect.left(), bodyTop, 2 * r, 2 * r), 180, -90);
    path.closeSubpath();
    return path;
}

qreal TipPlacement::arrowFractionFor(const QRectF& anchor, qreal x, qreal width)
{
    if (width <= 0) {
        return 0.75;
    }
    qreal fraction = (anchor.center().x() - x) / width;
    fraction = std::isnan(fraction) ? 0.9 : std::min(fraction, 0.9);
    return fraction < 0.1 ? 0.1 : fraction;
}

std::optional<TipPlacement> TipPlacement::below(const std::optional<QRectF>& anchor, qreal width)
{
    if (!anchor) {
        return std::nullopt;
    }
    const qreal x = std::max<qreal>(anchor->right() - width, 0);
    return TipPlacement{QPointF(x, anchor->bottom() + 8), arrowFractionFor(*anchor, x, width)};
}

OnboardingTipCallout::OnboardingTipCallout(const QString& title, const QString& message, qreal width,
                                           std::function<void()> onDismiss, QWidget* host)
    : QWidget(host)
    , m_title(title)
    , m_message(message)
    , m_width(width)
    , m_onDismiss(std::move(onDismiss))
{
    setAccessibleName(title);
    setAccessibleDescription(message);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Theme::repaintOnAppearanceChange(this);
    hide();
}

void OnboardingTipCallout::setAnchor(const std::optional<QRectF>& anchor)
{
    m_anchor = anchor;
    place();
}

void OnboardingTipCallout::setTipVisible(bool visible)
{
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
    Animations::animateProperty(this, "presence", visible ? 1.0 : 0.0, Motion::withSpring(0.3, 0.8));
    place();
}

void OnboardingTipCallout::setPresence(qreal presence)
{
    m_presence = presence;
    setVisible(m_anchor && (m_visible || m_presence > 0.001));
    update();
}

QRectF OnboardingTipCallout::bubbleRect() const
{
    return QRectF(pos() + QPointF(kShadowMargin, kShadowMargin), QSizeF(m_width, bubbleHeight()));
}

QRectF OnboardingTipCallout::closeButtonRect() const
{
    const QRectF bubble(kShadowMargin, kShadowMargin, m_width, bubbleHeight());
    return QRectF(bubble.right() - kPadding - kCloseSide, bubble.top() + kArrowHeight + kPadding, kCloseSide,
                  kCloseSide);
}

qreal OnboardingTipCallout::bubbleHeight() const
{
    const QRectF text = textRect(QRectF(0, 0, m_width, 0));
    return kArrowHeight + kPadding + titleHeight(text.width()) + kTextSpacing +
           wrappedHeight(messageFont(), m_message, text.width()) + kPadding;
}

QRectF OnboardingTipCallout::textRect(const QRectF& bubble) const
{
    // The close button and the gap before it take the right of the text column.
    const qreal width = bubble.width() - 2 * kPadding - kCloseGap - kCloseSide;
    return QRectF(bubble.left() + kPadding, bubble.top() + kArrowHeight + kPadding, width, 1000);
}

qreal OnboardingTipCallout::titleHeight(qreal width) const
{
    return wrappedHeight(titleFont(), m_title, width);
}

void OnboardingTipCallout::place()
{
    const std::optional<TipPlacement> placement = TipPlacement::below(m_anchor, m_width);
    if (!placement) {
        hide();
        return;
    }
    m_arrowFraction = placement->arrowFraction;
    setGeometry(QRectF(placement->origin - QPointF(kShadowMargin, kShadowMargin),
                       QSizeF(m_width + 2 * kShadowMargin, bubbleHeight() + 2 * kShadowMargin))
                    .toAlignedRect());
    setVisible(m_visible || m_presence > 0.001);
    raise();
    update();
}

void OnboardingTipCallout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble(kShadowMargin, kShadowMargin, m_width, bubbleHeight());
    // Fades and shrinks about its top-right corner.
    const qreal presence = qBound(0.0, m_presence, 1.0);
    const qreal scale = kHiddenScale + (1 - kHiddenScale) * m_presence;
    painter.setOpacity(presence);
    painter.translate(bubble.topRight());
    painter.scale(scale, scale);
    painter.translate(-bubble.topRight());

    const QPainterPath outline = CalloutShape{m_arrowFraction, 10, 14, kArrowHeight}.path(bubble);
    // A soft shadow: black at 0.2, about 10 wide, 4 down.
    for (int i = 10; i >= 1; --i) {
        QPainterPath ring = outline.translated(0, 4);
        painter.setPen(QPen(QColor(0, 0, 0, int(0.2 * 255 * (11 - i) / 10.0 / 4)), i * 1.0));
        painter.drawPath(ring);
    }
    painter.fillPath(outline, Theme::resolve(Theme::kCardFill));
    QPen hairline(Theme::resolve(Theme::kHairline), 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    hairline.setMiterLimit(10);
    painter.strokePath(outline, hairline);

    const QRectF text = textRect(bubble);
    const qreal titleBottom = text.top() + titleHeight(text.width());
    painter.setFont(titleFont());
    painter.setPen(Theme::resolve(Theme::kPrimaryText));
    painter.drawText(QRectF(text.left(), text.top(), text.width(), titleBottom - text.top()),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_title);
    painter.setFont(messageFont());
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    painter.drawText(QRectF(text.left(), titleBottom + kTextSpacing, text.width(), text.height()),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_message);

    const QRectF close = closeButtonRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::resolve(Theme::kControlFill));
    painter.drawEllipse(close);
    Symbols::paint(painter, close, QStringLiteral("xmark"), 8, Theme::resolve(Theme::kMutedText),
                   QFont::Bold);
}

void OnboardingTipCallout::mousePressEvent(QMouseEvent* event)
{
    if (m_visible && closeButtonRect().contains(event->position()) && m_onDismiss) {
        m_onDismiss();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace lirn
