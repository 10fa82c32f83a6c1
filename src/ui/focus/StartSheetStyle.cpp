/*
 * Shared builders for the start sheet. One is a semibold caption label in the secondary colour,
 * used as a section header. The other applies FieldStyle to a line edit with fixed values {5, 3,
 * 6}.
 */
#include "ui/focus/StartSheetStyle.h"

#include "ui/components/FieldStyle.h"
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
    FieldStyle::apply(field, style, {5, 3, 6});
}

} // namespace lirn::StartSheetStyle
