#include "ui/components/FieldBlock.h"

#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"

#include <QVBoxLayout>

namespace lirn {

FieldBlock::FieldBlock(const QString& label, QWidget* control, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent)
    , m_label(new StyledLabel(
          label, TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kSecondaryText), this))
    , m_control(control)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(control, 0, alignment);
}

} // namespace lirn
