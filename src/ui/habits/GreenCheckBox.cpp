/*
 * Paints a checkable button as a rounded square followed by a left-aligned label, all in theme
 * colours, and repaints it on appearance changes. Its size hint reserves room for the box, a fixed
 * gap and the text.
 */
#include "ui/habits/GreenCheckBox.h"

#include "ui/components/CheckmarkPath.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr int kLabelGap = 6;
constexpr qreal kCornerRadius = 3;

} // namespace

GreenCheckBox::GreenCheckBox(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setFont(TextStyles::body().font());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

QSize GreenCheckBox::sizeHint() const
{
    // Width is box, gap, text advance and 2 px of slack; height is the taller of box and font,
    // plus 2. For a 40 px label and a 16 px font: 14+6+40+2 = 62 by 18.
    return QSize(kBoxSide + kLabelGap + fontMetrics().horizontalAdvance(text()) + 2,
                 std::max(kBoxSide, fontMetrics().height()) + 2);
}

void GreenCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by half a pixel and shrunk by one so the 1 px outline falls on whole
    // pixels. It is centred vertically in whatever height the layout gives.
    const QRectF box(0.5, (height() - kBoxSide) / 2.0 + 0.5, kBoxSide - 1, kBoxSide - 1);
    QPainterPath shape;
    shape.addRoundedRect(box, kCornerRadius, kCornerRadius);
    if (isChecked()) {
        painter.fillPath(shape, Theme::resolve(Theme::kGreen));
        CheckmarkPath::paint(painter, box, Qt::white, 1, 2);
    } else {
        painter.fillPath(shape, Theme::resolve(Theme::kCardFill));
        painter.setPen(QPen(Theme::resolve(Theme::kHairline), 1));
        painter.drawPath(shape);
    }
    painter.setPen(Theme::resolve(Theme::kPrimaryText));
    painter.setFont(font());
    const QRectF label(kBoxSide + kLabelGap, 0, width() - kBoxSide - kLabelGap, height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace lirn
