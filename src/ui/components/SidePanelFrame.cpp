#include "ui/components/SidePanelFrame.h"

#include "ui/components/PanelHeader.h"
#include "ui/components/RoundedCorners.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

SidePanelFrame::SidePanelFrame(const QString& title, const std::optional<QString>& subtitle,
                               std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_header(new PanelHeader(title, subtitle, std::move(onClose), this))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_header);
    m_layout->addStretch(1);
    Theme::repaintOnAppearanceChange(this);
}

void SidePanelFrame::setContent(QWidget* content)
{
    if (m_content) {
        m_content->deleteLater();
    } else {
        delete m_layout->takeAt(1);
    }
    m_content = content;
    m_layout->addWidget(content, 1);
}

void SidePanelFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RoundedCorners shape{kCornerRadius, RoundedCorners::topRight | RoundedCorners::bottomRight};
    painter.fillPath(shape.path(rect()), Theme::resolve(Theme::kPanelBackground));
}

} // namespace lirn
