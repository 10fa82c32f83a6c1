#include "ui/components/ShrinkingLabel.h"

#include "ui/components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace lirn {

ShrinkingLabel::ShrinkingLabel(const QString& text, const TextStyle& style, qreal minimumScale,
                               Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(style)
    , m_minimumScale(minimumScale)
    , m_alignment(alignment)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
    Theme::repaintOnAppearanceChange(this);
}

void ShrinkingLabel::setText(const QString& text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

ShrinkFit ShrinkingLabel::fit() const
{
    return shrinkToFit(m_style.display(m_text), m_style.font(), width(), m_minimumScale);
}

QSize ShrinkingLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_style.font());
    return QSize(qCeil(metrics.horizontalAdvance(m_style.display(m_text))), qCeil(metrics.height()));
}

QSize ShrinkingLabel::minimumSizeHint() const
{
    // May go down to its ellipsis.
    return QSize(qCeil(QFontMetricsF(m_style.font()).horizontalAdvance(QStringLiteral("…"))),
                 sizeHint().height());
}

void ShrinkingLabel::paintEvent(QPaintEvent*)
{
    const ShrinkFit shown = fit();
    QFont font = m_style.font();
    font.setPixelSize(qMax(1, qRound(font.pixelSize() * shown.scale)));
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(Theme::resolve(m_style.color));
    painter.drawText(QRectF(rect()), int(m_alignment | Qt::AlignVCenter), shown.text);
}

} // namespace lirn
