#include "ui/components/StreakBadgeView.h"

#include "ui/components/Fonts.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lirn {

namespace {

constexpr qreal kRowPaddingX = 12;
constexpr qreal kRowPaddingY = 8;
constexpr qreal kStreakBadgeViewSpacing = 8;
constexpr qreal kDot = 8;
constexpr qreal kFlameSize = 10;
constexpr qreal kCapsuleSpacing = 3;
constexpr qreal kCapsulePaddingX = 8;
constexpr qreal kCapsulePaddingY = 4;
constexpr qreal kStreakBadgeViewCornerRadius = 10;

QFont nameFont()
{
    return TextStyles::caption().font();
}

QFont rateFont()
{
    return TextStyles::caption2().font();
}

QFont countFont()
{
    return Fonts::font(12, QFont::Bold, FontDesign::sansSerif);
}

qreal textBlockHeight()
{
    return QFontMetricsF(nameFont()).height() + 1 + QFontMetricsF(rateFont()).height();
}

} // namespace

StreakBadgeView::StreakBadgeView(const StreakData& streak, QWidget* parent)
    : QWidget(parent)
    , m_streak(streak)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("%1, %2, %3 day streak")
                          .arg(streak.habitName, rateText(streak.completionRate30Days))
                          .arg(streak.currentStreak));
    Theme::repaintOnAppearanceChange(this);
}

AdaptiveColor StreakBadgeView::streakColor(qint64 currentStreak)
{
    if (currentStreak <= 0) {
        return Theme::kSecondaryText;
    }
    if (currentStreak <= 3) {
        return Theme::kAmber;
    }
    if (currentStreak <= 9) {
        return color(HabitColor::orange);
    }
    return color(HabitColor::red);
}

QString StreakBadgeView::rateText(double completionRate30Days)
{
    return QString::number(qint64(std::trunc(completionRate30Days * 100))) + QStringLiteral("% last 30d");
}

QSizeF StreakBadgeView::capsuleSize() const
{
    const QFontMetricsF count(countFont());
    const qreal width =
        kFlameSize + kCapsuleSpacing + count.horizontalAdvance(QString::number(m_streak.currentStreak));
    const qreal height = std::max(kFlameSize, count.height());
    return QSizeF(width + 2 * kCapsulePaddingX, height + 2 * kCapsulePaddingY);
}

QSize StreakBadgeView::sizeHint() const
{
    const qreal content = std::max({kDot, textBlockHeight(), capsuleSize().height()});
    return QSize(260, qCeil(content + 2 * kRowPaddingY));
}

QSize StreakBadgeView::minimumSizeHint() const
{
    return QSize(qCeil(2 * kRowPaddingX + kDot + 3 * kStreakBadgeViewSpacing + capsuleSize().width() + 20),
                 sizeHint().height());
}

void StreakBadgeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF row(rect());
    fillRoundedRect(painter, row, kStreakBadgeViewCornerRadius, Theme::resolve(Theme::kControlFill));

    const qreal midY = row.center().y();
    qreal x = kRowPaddingX;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::habitColor(m_streak.habitColor));
    painter.drawEllipse(QRectF(x, midY - kDot / 2, kDot, kDot));
    x += kDot + kStreakBadgeViewSpacing;

    const QSizeF capsule = capsuleSize();
    const QRectF capsuleRect(row.right() - kRowPaddingX - capsule.width(), midY - capsule.height() / 2,
                             capsule.width(), capsule.height());
    // The spacer between the texts and the capsule keeps at least one spacing on each side.
    const qreal textWidth = std::max(0.0, capsuleRect.left() - 2 * kStreakBadgeViewSpacing - x);
    const QFontMetricsF name(nameFont());
    const QFontMetricsF rate(rateFont());
    qreal y = midY - textBlockHeight() / 2;
    painter.setFont(nameFont());
    painter.setPen(Theme::resolve(Theme::kPrimaryText));
    painter.drawText(QRectF(x, y, textWidth, name.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     name.elidedText(m_streak.habitName, Qt::ElideRight, textWidth));
    y += name.height() + 1;
    painter.setFont(rateFont());
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    painter.drawText(QRectF(x, y, textWidth, rate.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     rate.elidedText(rateText(m_streak.completionRate30Days), Qt::ElideRight, textWidth));

    const AdaptiveColor tint = streakColor(m_streak.currentStreak);
    fillRoundedRect(painter, capsuleRect, capsuleRect.height() / 2, Theme::resolve(tint, 0.12));
    const QRectF inner =
        capsuleRect.adjusted(kCapsulePaddingX, kCapsulePaddingY, -kCapsulePaddingX, -kCapsulePaddingY);
    Symbols::paint(painter, QRectF(inner.left(), inner.top(), kFlameSize, inner.height()),
                   QStringLiteral("flame.fill"), kFlameSize, Theme::resolve(tint));
    painter.setFont(countFont());
    // The flame carries the hue; the count is small text on the capsule's wash, where no accent of
    // the hue reads on the control grey in dark.
    painter.setPen(Theme::resolve(Theme::kPrimaryText));
    painter.drawText(inner.adjusted(kFlameSize + kCapsuleSpacing, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(m_streak.currentStreak));
}

} // namespace lirn
