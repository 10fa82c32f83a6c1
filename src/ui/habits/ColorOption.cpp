#include "ui/habits/ColorOption.h"

#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr qreal kCornerRadius = 6;
constexpr qreal kBorderWidth = 2;
constexpr qreal kCheckSize = 18;
constexpr int kMinimumWidth = 10;

} // namespace

ColorOption::ColorOption(HabitColor color, bool isSelected, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color)
    , m_selected(isSelected)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(rawValue(color));
    setToolTip(rawValue(color));
    Theme::repaintOnAppearanceChange(this);
}

void ColorOption::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

QSize ColorOption::sizeHint() const
{
    return QSize(48, kHeight);
}

QSize ColorOption::minimumSizeHint() const
{
    return QSize(kMinimumWidth, kHeight);
}

void ColorOption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath swatch;
    swatch.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.fillPath(swatch, Theme::habitColor(m_color));
    if (!m_selected) {
        return;
    }
    // A soft shadow under the white check, as a darker copy drawn first.
    Symbols::paint(painter, box.translated(0, 0.5), QStringLiteral("checkmark.circle.fill"), kCheckSize + 1,
                   QColor(0, 0, 0, 84));
    Symbols::paint(painter, box, QStringLiteral("checkmark.circle.fill"), kCheckSize, Qt::white);
    // The border lies inside the edge.
    const qreal inset = kBorderWidth / 2;
    QPainterPath border;
    border.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), kCornerRadius - inset,
                          kCornerRadius - inset);
    painter.setPen(QPen(Theme::resolve(Theme::kPrimaryText), kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(border);
}

} // namespace lirn
