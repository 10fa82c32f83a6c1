#include "ui/settings/SettingsHoverRow.h"

#include "ui/components/Theme.h"
#include "ui/settings/SettingsCard.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lirn {

SettingsHoverRow::SettingsHoverRow(QWidget* parent)
    : QAbstractButton(parent)
    , m_content(new QHBoxLayout(this))
{
    m_content->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    m_content->setSpacing(12);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // A button will not shrink below its size hint, and a wrapped description's hint is as wide
    // as its whole text: the row would push its card past the panel.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    Theme::repaintOnAppearanceChange(this);
}

bool SettingsHoverRow::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void SettingsHoverRow::paintEvent(QPaintEvent*)
{
    if (hoverProgress() <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto* card = qobject_cast<const SettingsCard*>(parentWidget())) {
        painter.setClipPath(card->outline().translated(-QPointF(pos())));
    }
    painter.fillRect(rect(), m_pointer.hoverWash(1));
}

} // namespace lirn
