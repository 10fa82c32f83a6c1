#include "ui/components/FormButton.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr int kSymbolGap = 6;
constexpr int kHorizontalPadding = 10;

} // namespace

FormButton::FormButton(const QString& symbol, const QString& text, const Look& look, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setContent(symbol, text);
    Theme::repaintOnAppearanceChange(this);
}

void FormButton::setContent(const QString& symbol, const QString& text)
{
    m_symbol = symbol;
    setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

QColor FormButton::fillColor() const
{
    return Theme::resolve(m_look.fill, isEnabled() ? 1.0 : m_look.disabledFillOpacity);
}

QSize FormButton::sizeHint() const
{
    const QFontMetrics metrics(m_look.style.font());
    const int symbolWidth = m_symbol.isEmpty() ? 0 : int(m_look.style.pixelSize) + kSymbolGap;
    return QSize(symbolWidth + metrics.horizontalAdvance(text()) + 2 * kHorizontalPadding,
                 metrics.height() + 2 * m_look.verticalPadding);
}

QSize FormButton::minimumSizeHint() const
{
    return QSize(2 * kHorizontalPadding, sizeHint().height());
}

void FormButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, fillColor());

    const QFont font = m_look.style.font();
    const QFontMetrics metrics(font);
    const qreal symbolSize = m_look.style.pixelSize;
    const int symbolWidth = m_symbol.isEmpty() ? 0 : int(symbolSize) + kSymbolGap;
    const int available = std::max(width() - 2 * kHorizontalPadding - symbolWidth, 0);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, available);
    const int contentWidth = symbolWidth + metrics.horizontalAdvance(shown);
    qreal x = (width() - contentWidth) / 2.0;
    // A disabled label dims with its fill: a bright label on a dimmed fill still reads as enabled.
    const QColor foreground =
        Theme::resolve(m_look.style.color, isEnabled() ? 1.0 : m_look.disabledFillOpacity);
    if (!m_symbol.isEmpty()) {
        Symbols::paint(painter, QRectF(x, (height() - symbolSize) / 2, symbolSize, symbolSize), m_symbol,
                       symbolSize, foreground, m_look.style.weight);
        x += symbolWidth;
    }
    painter.setFont(font);
    painter.setPen(foreground);
    painter.drawText(QRectF(x, 0, width() - x, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void FormButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
}

} // namespace lirn
