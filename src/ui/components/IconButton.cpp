#include "ui/components/IconButton.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

IconButton::Look IconButton::Look::header()
{
    Look look;
    look.symbolColor = Theme::kMutedText;
    look.hoverSymbolColor = Theme::kSecondaryText;
    look.fill = Theme::kControlFill;
    look.hoverFill = Theme::kHoverFill;
    return look;
}

IconButton::Look IconButton::Look::bare(int side, qreal symbolSize, QFont::Weight weight,
                                        const AdaptiveColor& color, const AdaptiveColor& hoverColor)
{
    Look look;
    look.side = side;
    look.symbolSize = symbolSize;
    look.symbolWeight = weight;
    look.symbolColor = color;
    look.hoverSymbolColor = hoverColor;
    look.fill = Theme::kClear;
    look.hoverFill = Theme::kClear;
    return look;
}

IconButton::IconButton(const QString& symbol, const QString& toolTip, QWidget* parent)
    : IconButton(symbol, toolTip, Look::header(), parent)
{}

IconButton::IconButton(const QString& symbol, const QString& toolTip, const Look& look, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_look(look)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(look.side, look.side);
    setAttribute(Qt::WA_Hover);
    Theme::repaintOnAppearanceChange(this);
}

void IconButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

void IconButton::setLook(const Look& look)
{
    m_look = look;
    setFixedSize(look.side, look.side);
    update();
}

QSize IconButton::sizeHint() const
{
    return QSize(m_look.side, m_look.side);
}

QColor IconButton::symbolColorAt(qreal progress) const
{
    return Theme::blend(Theme::resolve(m_look.symbolColor), Theme::resolve(m_look.hoverSymbolColor),
                        progress);
}

QColor IconButton::fillAt(qreal progress) const
{
    return Theme::blend(Theme::resolve(m_look.fill), Theme::resolve(m_look.hoverFill), progress);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(m_look.disabledOpacity);
    }
    fillRoundedRect(painter, QRectF(rect()), m_look.cornerRadius, fillAt(hoverProgress()));
    Symbols::paint(painter, QRectF(rect()), m_symbol, m_look.symbolSize, symbolColorAt(hoverProgress()),
                   m_look.symbolWeight);
}

} // namespace lirn
