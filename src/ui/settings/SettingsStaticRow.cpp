/*
 * Builds a row with nothing to press, using the same padding as hover rows so its text lines up
 * with theirs in a card.
 */
#include "ui/settings/SettingsStaticRow.h"

#include "ui/components/StyledLabel.h"
#include "ui/settings/SettingsHoverRow.h"
#include "ui/settings/SettingsRowTexts.h"

#include <QHBoxLayout>

namespace lirn {

SettingsStaticRow::SettingsStaticRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding,
                               SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding);
    // Stretch 1 gives the label all spare width, which pushes the value to the right end.
    layout->addWidget(new StyledLabel(label, SettingsRowTexts::titleStyle(), this), 1);
    layout->addWidget(new StyledLabel(value, SettingsRowTexts::valueStyle(), this));
}

} // namespace lirn
