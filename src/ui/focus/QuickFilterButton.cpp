/*
 * Paints a filter chip by hand: its fill and its text colour are blended from the tile look
 * towards the green look by selection(), while the font weight switches at once with the selected
 * state.
 */
#include "ui/focus/QuickFilterButton.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr int kQuickFilterButtonPaddingY = 6;
constexpr qreal kQuickFilterButtonCornerRadius = 8;

QFont titleFont(bool selected)
{
    return TextStyles::caption().withWeight(selected ? QFont::DemiBold : QFont::Normal).font();
}

} // namespace

QuickFilterButton::QuickFilterButton(const QString& title, QWidget* parent)
    : SelectionButton(false, withDefaultAnimation(), parent)
{
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

QSize QuickFilterButton::sizeHint() const
{
    // Measured with the demi-bold font even when unselected, so selecting never changes the width;
    // the text gets 8 px on each side.
    const QFontMetrics metrics(titleFont(true));
    return QSize(metrics.horizontalAdvance(text()) + 16, metrics.height() + 2 * kQuickFilterButtonPaddingY);
}

QSize QuickFilterButton::minimumSizeHint() const
{
    // The minimum is the full hint, so a row of expanding filters never squeezes one below its
    // title.
    return sizeHint();
}

void QuickFilterButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(
        painter, QRectF(rect()), kQuickFilterButtonCornerRadius,
        Theme::blend(Theme::resolve(Theme::kTileFill), Theme::resolve(Theme::kGreenTint), selection()));
    painter.setFont(titleFont(isSelected()));
    painter.setPen(
        Theme::blend(Theme::resolve(Theme::kSecondaryText), Theme::resolve(Theme::kGreenText), selection()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace lirn
