#include "ui/components/PanelHeader.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/IconButton.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

IconButton::Look closeLook()
{
    IconButton::Look look;
    look.side = 24;
    look.symbolSize = 10;
    look.symbolWeight = QFont::DemiBold;
    look.symbolColor = look.hoverSymbolColor = Theme::kMutedText;
    look.fill = look.hoverFill = Theme::kControlFill;
    return look;
}

} // namespace

PanelHeader::PanelHeader(const QString& title, const std::optional<QString>& subtitle,
                         std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    Theme::repaintOnAppearanceChange(this);

    m_title = new StyledLabel(title, TextStyles::plain(14, QFont::DemiBold), this);
    m_title->setElided(false);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    if (subtitle) {
        m_subtitle = new StyledLabel(*subtitle, TextStyles::plain(11).withColor(Theme::kMutedText), this);
        texts->addWidget(m_subtitle);
    }

    m_close = new IconButton(QStringLiteral("xmark"), tr("Close"), closeLook(), this);
    connect(m_close, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });

    auto* row = BoxLayouts::row(nullptr, {16, 12, 16, 12}, 10);
    row->addLayout(texts, 1);
    row->addWidget(m_close, 0, Qt::AlignVCenter);

    auto* column = BoxLayouts::column(this, {}, 0);
    column->addLayout(row);
    column->addWidget(new Separator(this));
}

void PanelHeader::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::resolve(Theme::kCardFill));
}

} // namespace lirn
