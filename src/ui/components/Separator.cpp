#include "ui/components/Separator.h"

#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kFaintOpacity = 0.15;

} // namespace

Separator::Look Separator::Look::control()
{
    return Look{.color = Theme::kControlFill};
}

Separator::Look Separator::Look::faint(int verticalPadding)
{
    return Look{
        .color = Theme::kPrimaryText, .colorOpacity = kFaintOpacity, .verticalPadding = verticalPadding};
}

Separator::Look Separator::Look::betweenRows(int inset)
{
    return Look{.inset = inset};
}

Separator::Separator(QWidget* parent)
    : Separator(Look{}, parent)
{}

Separator::Separator(const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setFixedHeight(1 + 2 * look.verticalPadding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void Separator::setOpacity(qreal opacity)
{
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    update();
}

QColor Separator::lineColor() const
{
    return Theme::resolve(m_look.color, m_look.colorOpacity * m_opacity);
}

void Separator::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(QRect(m_look.inset, m_look.verticalPadding, width() - 2 * m_look.inset, 1),
                            lineColor());
}

} // namespace lirn
