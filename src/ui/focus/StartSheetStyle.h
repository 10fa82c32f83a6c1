#pragma once

#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyle.h"

class QLineEdit;

namespace lirn {

// What the start sheet's sections share: the section header and the look of its text fields.
namespace StartSheetStyle {

// "Session Name", "Quick Select", …: caption, semibold, in the secondary grey.
StyledLabel* sectionHeader(const QString& title, QWidget* parent);
// A rounded-border text field in a text style, following the appearance.
void styleTextField(QLineEdit* field, const TextStyle& style);

} // namespace StartSheetStyle

} // namespace lirn
