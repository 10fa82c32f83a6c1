/*
 * Paints one habit-colour swatch as a button. It fills a rounded box with the colour resolved for
 * the current appearance. Unselected, it adds a thin edge only when edgeColor gives one; selected,
 * it adds a shadowed check and an inner border. Selection lives in m_selected, not in the button's
 * checked state. checkColor and edgeColor are static, so the same colours can be worked out
 * without a widget.
 */
#include "ui/habits/ColorOption.h"

#include "model/Appearance.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kCornerRadius = 6;
constexpr qreal kBorderWidth = 2;
constexpr qreal kCheckSize = 18;
constexpr int kMinimumWidth = 10;

// A pen is centred on its path, so the box is inset by half the width to keep the stroke inside.
// The corner radius shrinks by the same amount so it follows the fill. For example, width 2 insets
// each side by 1 and gives radius 6 − 1 = 5.
void strokeInside(QPainter& painter, const QRectF& box, const QColor& color, qreal width)
{
    const qreal inset = width / 2;
    strokeRoundedRect(painter, box.adjusted(inset, inset, -inset, -inset), kCornerRadius - inset,
                      QPen(color, width));
}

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
    // Colours are resolved for the appearance at paint time, so a change of appearance needs a
    // repaint.
    Theme::repaintOnAppearanceChange(this);
}

void ColorOption::setSelected(bool selected)
{
    // Repaints only when the value actually changes.
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

QColor ColorOption::checkColor(HabitColor color, Appearance appearance)
{
    return Theme::markOn(Theme::resolve(lirn::color(color), appearance));
}

std::optional<QColor> ColorOption::edgeColor(HabitColor color, Appearance appearance)
{
    return Theme::edgeFor(Theme::resolve(lirn::color(color), appearance), Theme::kPanelBackground,
                          appearance);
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
    const Appearance appearance = currentAppearance();
    fillRoundedRect(painter, box, kCornerRadius, Theme::resolve(lirn::color(m_color), appearance));
    if (!m_selected) {
        if (const std::optional<QColor> edge = edgeColor(m_color, appearance)) {
            strokeInside(painter, box, *edge, 1);
        }
        return;
    }
    // A soft shadow under the check, as a darker copy drawn first.
    Symbols::paint(painter, box.translated(0, 0.5), QStringLiteral("checkmark.circle.fill"), kCheckSize + 1,
                   QColor(0, 0, 0, 84));
    Symbols::paint(painter, box, QStringLiteral("checkmark.circle.fill"), kCheckSize,
                   checkColor(m_color, appearance));
    // The border is drawn last, inset by half its width like the unselected edge.
    strokeInside(painter, box, Theme::resolve(Theme::kPrimaryText, appearance), kBorderWidth);
}

} // namespace lirn
