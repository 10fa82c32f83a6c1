/*
 * Draws the goal row's check box from three pieces of state: the goal colour, whether it looks
 * completed, and how far the check mark is drawn. Each setter repaints only when its value
 * changes. The box sits after the leading padding in a fixed-size button, so clicks on the padding
 * count too.
 */
#include "ui/goals/GoalCheckBox.h"

#include "ui/components/CheckmarkPath.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

GoalCheckBox::GoalCheckBox(QWidget* parent)
    : QAbstractButton(parent)
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    Theme::repaintOnAppearanceChange(this);
}

void GoalCheckBox::setGoalColor(const QColor& color)
{
    if (color != m_goalColor) {
        m_goalColor = color;
        update();
    }
}

void GoalCheckBox::setLooksCompleted(bool looksCompleted)
{
    if (looksCompleted != m_looksCompleted) {
        m_looksCompleted = looksCompleted;
        update();
    }
}

void GoalCheckBox::setProgress(double progress)
{
    if (progress != m_progress) {
        m_progress = progress;
        update();
    }
}

QRectF GoalCheckBox::boxRect()
{
    return QRectF(kLeadingPadding, 0, kBoxSide, kBoxSide);
}

QColor GoalCheckBox::borderColor() const
{
    if (!m_looksCompleted) {
        return Theme::resolve(Theme::kHairline);
    }
    QColor color = m_goalColor;
    // At 0.6 alpha the outline stays stronger than the 0.18 fill, so the box's edge still shows
    // against its own tint.
    color.setAlphaF(0.6f);
    return color;
}

QColor GoalCheckBox::fillColor() const
{
    if (!m_looksCompleted) {
        return Qt::transparent;
    }
    QColor color = m_goalColor;
    color.setAlphaF(0.18f);
    return color;
}

void GoalCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1 px pen lies on whole pixels inside the box instead of
    // straddling its edge.
    const QRectF box = boxRect().adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 3, 3);
    painter.fillPath(shape, fillColor());
    painter.setPen(QPen(borderColor(), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(shape);
    if (m_looksCompleted) {
        CheckmarkPath::paint(painter, boxRect(), m_goalColor, m_progress);
    }
}

} // namespace lirn
