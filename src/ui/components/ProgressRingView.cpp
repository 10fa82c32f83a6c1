#include "ui/components/ProgressRingView.h"

#include "ui/components/Animations.h"
#include "ui/components/Fonts.h"
#include "ui/components/ShrinkToFit.h"
#include "ui/components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kTrackOpacity = 0.15;
constexpr qreal kSmallestLabelScale = 0.7;
constexpr qreal kTextSpacing = 1;

} // namespace

ProgressRingView::ProgressRingView(double progress, const AdaptiveColor& color, qreal size, qreal lineWidth,
                                   std::optional<QString> label, std::optional<QString> sublabel,
                                   QWidget* parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_color(color)
    , m_size(size)
    , m_lineWidth(lineWidth)
    , m_label(std::move(label))
    , m_sublabel(std::move(sublabel))
    , m_shownProgress(clampedProgress(progress))
{
    setFixedSize(sizeHint());
    Theme::repaintOnAppearanceChange(this);
    if (m_label || m_sublabel) {
        setAccessibleName(
            QStringList{m_label.value_or(QString()), m_sublabel.value_or(QString())}.join(u' ').trimmed());
    }
}

double ProgressRingView::clampedProgress(double progress)
{
    return std::clamp(progress, 0.0, 1.0);
}

ProgressRingView::LabelFit ProgressRingView::fitLabel(const QString& label, const QFont& font, qreal width)
{
    const ShrinkFit fit = shrinkToFit(label, font, width, kSmallestLabelScale);
    return {fit.scale, fit.text};
}

void ProgressRingView::setProgress(double progress)
{
    m_progress = progress;
    Animations::animateProperty(this, "shownProgress", clampedProgress(progress),
                                Motion::withSpring(0.6, 0.8));
}

void ProgressRingView::setShownProgress(qreal progress)
{
    m_shownProgress = progress;
    update();
}

QFont ProgressRingView::labelFont() const
{
    return Fonts::font(m_size * 0.22, QFont::Bold, FontDesign::sansSerif);
}

QFont ProgressRingView::sublabelFont() const
{
    return Fonts::font(m_size * 0.15);
}

QSize ProgressRingView::sizeHint() const
{
    const int side = qCeil(m_size);
    return QSize(side, side);
}

void ProgressRingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, m_size, m_size);
    // Inset by half the line so the whole stroke stays inside the square.
    const QRectF circle =
        frame.adjusted(m_lineWidth / 2, m_lineWidth / 2, -m_lineWidth / 2, -m_lineWidth / 2);

    QPen track(Theme::resolve(m_color, kTrackOpacity), m_lineWidth, Qt::SolidLine, Qt::FlatCap,
               Qt::MiterJoin);
    track.setMiterLimit(10);
    painter.setPen(track);
    painter.drawEllipse(circle);

    // The spring may carry the arc a little past either end; it is drawn within 0…1.
    const qreal arc = clampedProgress(m_shownProgress);
    if (arc > 0) {
        painter.setPen(QPen(Theme::resolve(m_color), m_lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, 90 * 16, -qRound(arc * 360 * 16));
    }
    paintTexts(painter, frame);
}

void ProgressRingView::paintTexts(QPainter& painter, const QRectF& frame)
{
    if (!m_label && !m_sublabel) {
        return;
    }
    QFont label = labelFont();
    LabelFit fit;
    if (m_label) {
        fit = fitLabel(*m_label, label, frame.width());
        label.setPixelSize(qMax(1, qRound(label.pixelSize() * fit.scale)));
    }
    const QFont sublabel = sublabelFont();
    const qreal labelHeight = m_label ? QFontMetricsF(label).height() : 0;
    const qreal sublabelHeight = m_sublabel ? QFontMetricsF(sublabel).height() : 0;
    const qreal spacing = m_label && m_sublabel ? kTextSpacing : 0;
    qreal top = frame.center().y() - (labelHeight + spacing + sublabelHeight) / 2;
    if (m_label) {
        painter.setFont(label);
        painter.setPen(Theme::resolve(Theme::kPrimaryText));
        painter.drawText(QRectF(frame.left(), top, frame.width(), labelHeight), Qt::AlignCenter, fit.text);
        top += labelHeight + spacing;
    }
    if (m_sublabel) {
        painter.setFont(sublabel);
        painter.setPen(Theme::resolve(Theme::kSecondaryText));
        const QString text = QFontMetricsF(sublabel).elidedText(*m_sublabel, Qt::ElideRight, frame.width());
        painter.drawText(QRectF(frame.left(), top, frame.width(), sublabelHeight), Qt::AlignCenter, text);
    }
}

} // namespace lirn
