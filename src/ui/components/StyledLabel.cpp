#include "ui/components/StyledLabel.h"

#include <QPainter>

namespace lirn {

StyledLabel::StyledLabel(const QString& text, const TextStyle& style, QWidget* parent)
    : QLabel(parent)
    , m_style(style)
{
    setTextFormat(Qt::PlainText);
    // Its own colour also inside a button, whose children would otherwise draw in the button text.
    setForegroundRole(QPalette::WindowText);
    setFont(style.font());
    setText(text);
    applyColor();
    Theme::onAppearanceChange(this, [this] { applyColor(); });
}

void StyledLabel::setText(const QString& text)
{
    m_text = text;
    QLabel::setText(m_style.display(text));
}

void StyledLabel::setTextStyle(const TextStyle& style)
{
    m_style = style;
    setFont(style.font());
    setText(m_text);
    applyColor();
}

void StyledLabel::setElided(bool elided)
{
    m_elided = elided;
    setWordWrap(!elided);
    updateGeometry();
    update();
}

QString StyledLabel::shownText() const
{
    const QString text = m_style.display(m_text);
    if (!m_elided) {
        return text;
    }
    return fontMetrics().elidedText(text, Qt::ElideRight, contentsRect().width());
}

QSize StyledLabel::minimumSizeHint() const
{
    if (!m_elided) {
        return QLabel::minimumSizeHint();
    }
    // An eliding label may shrink to its ellipsis.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

void StyledLabel::paintEvent(QPaintEvent* event)
{
    if (!m_elided) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

void StyledLabel::applyColor()
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, Theme::resolve(m_style.color));
    setPalette(colors);
    update();
}

} // namespace lirn
