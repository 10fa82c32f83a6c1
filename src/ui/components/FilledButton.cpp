#include "ui/components/FilledButton.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QEvent>
#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kPressedOpacity = 0.8;
constexpr qreal kTextPressedOpacity = 0.7;
constexpr qreal kDisabledSubmitOpacity = 0.4;

} // namespace

FilledButton::Look FilledButton::Look::cancel()
{
    return Look{
        .style = TextStyles::headline(), .fill = Theme::kControlFill, .pressedOpacity = kPressedOpacity};
}

FilledButton::Look FilledButton::Look::submit()
{
    return Look{.style = TextStyles::headline().withColor(Theme::kOnGreen),
                .fill = Theme::kGreen,
                .disabledFillOpacity = kDisabledSubmitOpacity,
                .fadedInk = Theme::kSecondaryText,
                .pressedOpacity = kPressedOpacity};
}

FilledButton::Look FilledButton::Look::action(const AdaptiveColor& ink, const AdaptiveColor& fill,
                                              const QString& symbol)
{
    return Look{.style = TextStyles::body().withColor(ink),
                .fill = fill,
                .symbol = symbol,
                .padding = {12, 8, 12, 8}};
}

FilledButton::Look FilledButton::Look::plain(const TextStyle& style)
{
    return filled(style, Theme::kClear, QMargins(2, 2, 2, 2), 0);
}

FilledButton::Look FilledButton::Look::filled(const TextStyle& style, const AdaptiveColor& fill,
                                              const QMargins& padding, qreal cornerRadius)
{
    return Look{.style = style,
                .fill = fill,
                .padding = padding,
                .cornerRadius = cornerRadius,
                .pressedOpacity = kTextPressedOpacity,
                .stretches = false};
}

FilledButton::Look FilledButton::Look::withPadding(int horizontal, int vertical) const
{
    Look look = *this;
    look.padding = QMargins(horizontal, vertical, horizontal, vertical);
    return look;
}

FilledButton::FilledButton(const QString& text, const Look& look, QWidget* parent)
    : QPushButton(text, parent)
{
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setLook(look);
    Theme::repaintOnAppearanceChange(this);
}

FilledButton::FilledButton(const QString& text, const TextStyle& style, const AdaptiveColor& fill,
                           QWidget* parent)
    : FilledButton(text, Look{.style = style, .fill = fill, .pressedOpacity = kPressedOpacity}, parent)
{}

void FilledButton::setLook(const Look& look)
{
    m_look = look;
    setFont(look.style.font());
    setSizePolicy(look.stretches ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

void FilledButton::setContent(const QString& symbol, const QString& text)
{
    m_look.symbol = symbol;
    setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FilledButton::setDisabledFillOpacity(qreal opacity)
{
    m_look.disabledFillOpacity = opacity;
    update();
}

QColor FilledButton::fillColor() const
{
    return Theme::resolve(m_look.fill, m_look.fillOpacity * (isEnabled() ? 1.0 : m_look.disabledFillOpacity));
}

QColor FilledButton::inkColor() const
{
    const bool faded = !isEnabled() && m_look.disabledFillOpacity < 1;
    if (faded && m_look.fadedInk) {
        return Theme::resolve(*m_look.fadedInk, m_look.inkOpacity);
    }
    // A disabled label dims with its fill: a bright label on a dimmed fill still reads as enabled.
    return Theme::resolve(m_look.style.color,
                          m_look.inkOpacity * (isEnabled() ? 1.0 : m_look.disabledFillOpacity));
}

qreal FilledButton::symbolSize() const
{
    return m_look.symbolSize > 0 ? m_look.symbolSize : m_look.style.pixelSize;
}

int FilledButton::symbolWidth() const
{
    return m_look.symbol.isEmpty() ? 0 : int(symbolSize()) + m_look.symbolGap;
}

QSize FilledButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_look.style.display(text()));
    const int height = std::max(metrics.height(), m_look.symbol.isEmpty() ? 0 : int(symbolSize()));
    return QSize(symbolWidth() + textWidth, height).grownBy(m_look.padding);
}

QSize FilledButton::minimumSizeHint() const
{
    if (!m_look.stretches) {
        return sizeHint();
    }
    return QSize(m_look.padding.left() + m_look.padding.right(), sizeHint().height());
}

bool FilledButton::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void FilledButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDown() ? m_look.pressedOpacity : 1.0);
    const qreal radius = m_look.cornerRadius < 0 ? height() / 2.0 : m_look.cornerRadius;
    fillRoundedRect(painter, QRectF(rect()), radius, fillColor());

    const QFontMetrics metrics(font());
    const int available =
        std::max(width() - m_look.padding.left() - m_look.padding.right() - symbolWidth(), 0);
    const QString shown = metrics.elidedText(m_look.style.display(text()), Qt::ElideRight, available);
    const int textWidth = metrics.horizontalAdvance(shown);
    qreal x = (width() - symbolWidth() - textWidth) / 2.0;
    const QColor ink = inkColor();
    if (!m_look.symbol.isEmpty()) {
        Symbols::paint(painter, QRectF(x, 0, symbolSize(), height()), m_look.symbol, symbolSize(), ink,
                       m_look.style.weight);
        x += symbolWidth();
    }
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void FilledButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

} // namespace lirn
