#include "ui/components/FieldBlock.h"

#include "ui/components/BoxLayouts.h"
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
    auto* layout = BoxLayouts::column(this, {}, 6);
    layout->addWidget(m_label);
    layout->addWidget(control, 0, alignment);
}

} // namespace lirn
