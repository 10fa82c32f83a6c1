#include "ui/components/MomentumBadge.h"

#include "ui/components/Fonts.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"
#include "ui/components/WashText.h"

#include <QFontMetrics>
#include <QPainter>

namespace lirn {

namespace {

constexpr int kHorizontalPadding = 5;
constexpr int kVerticalPadding = 2;

} // namespace

MomentumBadge::MomentumBadge(MomentumState state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(state.rawValue());
    Theme::repaintOnAppearanceChange(this);
}

void MomentumBadge::setState(MomentumState state)
{
    m_state = state;
    setAccessibleName(state.rawValue());
    updateGeometry();
    update();
}

QString MomentumBadge::description(MomentumState state)
{
    switch (state) {
    case MomentumState::building:
        return tr("Consistency is forming");
    case MomentumState::stable:
        return tr("Holding steady");
    case MomentumState::strong:
        return tr("Doing well");
    case MomentumState::high:
        return tr("Exceptional consistency");
    case MomentumState::slipping:
        return tr("Falling behind recently");
    case MomentumState::stalled:
        return tr("No recent activity");
    }
    return {};
}

double MomentumBadge::backgroundOpacity(MomentumState state)
{
    return state == MomentumState::high ? 0.18 : 0.1;
}

QFont MomentumBadge::textFont()
{
    return Fonts::font(9, QFont::DemiBold);
}

QSize MomentumBadge::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    return QSize(metrics.horizontalAdvance(m_state.rawValue()) + 2 * kHorizontalPadding,
                 metrics.height() + 2 * kVerticalPadding);
}

void MomentumBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule(rect());
    fillRoundedRect(painter, capsule, capsule.height() / 2,
                    Theme::resolve(m_state.color(), backgroundOpacity(m_state)));
    painter.setFont(textFont());
    painter.setPen(textOnWash(Theme::resolve(m_state.color())));
    painter.drawText(capsule, Qt::AlignCenter, m_state.rawValue());
}

} // namespace lirn
