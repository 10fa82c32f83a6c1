#include "ui/focus/StartSheetStyle.h"

#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QLineEdit>

namespace lirn::StartSheetStyle {

StyledLabel* sectionHeader(const QString& title, QWidget* parent)
{
    return new StyledLabel(
        title, TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kSecondaryText), parent);
}

void styleTextField(QLineEdit* field, const TextStyle& style)
{
    field->setFont(style.font());
    const auto apply = [field] {
        field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                            " border-radius: 5px; padding: 3px 6px; }")
                                 .arg(Theme::resolve(Theme::kCardFill).name(QColor::HexArgb),
                                      Theme::resolve(Theme::kPrimaryText).name(QColor::HexArgb),
                                      Theme::resolve(Theme::kHairline).name(QColor::HexArgb)));
    };
    apply();
    Theme::onAppearanceChange(field, apply);
}

} // namespace lirn::StartSheetStyle
