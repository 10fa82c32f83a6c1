#include "ui/components/GreenSwitchToggle.h"

#include "ui/components/Animations.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

const Spring kKnobSpring{0.2, 0.75};
constexpr int kGreenSwitchToggleLabelGap = 8;

TextStyle labelStyle()
{
    return TextStyles::plain(11).withColor(Theme::kSecondaryText);
}

} // namespace

GreenSwitchToggle::GreenSwitchToggle(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_labelColor(labelStyle().color)
{
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setFont(labelStyle().font());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        Animations::animateProperty(this, "knobProgress", on ? 1.0 : 0.0, Motion::withSpring(kKnobSpring));
    });
    Theme::repaintOnAppearanceChange(this);
}

void GreenSwitchToggle::setLabelColor(const AdaptiveColor& color)
{
    m_labelColor = color;
    update();
}

void GreenSwitchToggle::setKnobProgress(qreal progress)
{
    m_knobProgress = progress;
    update();
}

QRectF GreenSwitchToggle::trackRect() const
{
    return QRectF(QPointF(width() - kTrackSize.width(), (height() - kTrackSize.height()) / 2.0),
                  QSizeF(kTrackSize));
}

QRectF GreenSwitchToggle::knobRect() const
{
    // Centred on the track, 8 to the left when off and 8 to the right when on.
    const qreal shift = -8 + 16 * m_knobProgress;
    QRectF knob(0, 0, kKnobSide, kKnobSide);
    knob.moveCenter(trackRect().center() + QPointF(shift, 0));
    return knob;
}

QRectF GreenSwitchToggle::labelRect() const
{
    const qreal available = std::max(trackRect().left() - kGreenSwitchToggleLabelGap, 0.0);
    return QRectF(0, 0, std::min<qreal>(fontMetrics().horizontalAdvance(text()), available), height());
}

bool GreenSwitchToggle::hitButton(const QPoint& position) const
{
    return labelRect().contains(position) || trackRect().contains(position);
}

QSize GreenSwitchToggle::sizeHint() const
{
    const int labelWidth = fontMetrics().horizontalAdvance(text());
    return QSize(labelWidth + kGreenSwitchToggleLabelGap + kTrackSize.width(),
                 std::max(kTrackSize.height(), fontMetrics().height()));
}

QColor GreenSwitchToggle::knobColor(qreal progress)
{
    return Theme::blend(Qt::white, Theme::markOn(Theme::resolve(Theme::kGreen)), progress);
}

void GreenSwitchToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    painter.setFont(font());
    painter.setPen(Theme::resolve(m_labelColor));
    const QRectF labelArea = labelRect();
    painter.drawText(labelArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, int(labelArea.width())));

    fillRoundedRect(
        painter, track, track.height() / 2,
        Theme::blend(Theme::resolve(Theme::kTrack), Theme::resolve(Theme::kGreen), m_knobProgress));
    painter.setPen(Qt::NoPen);
    painter.setBrush(knobColor(m_knobProgress));
    painter.drawEllipse(knobRect());
}

} // namespace lirn
