/*
 * Holds the text styles every settings row uses and builds the left-hand title column for action
 * and toggle rows. The column is the title in the given style, plus a non-eliding description
 * below it when one is passed.
 */
#include "ui/settings/SettingsRowTexts.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QVBoxLayout>

namespace lirn {

TextStyle SettingsRowTexts::titleStyle()
{
    return TextStyles::plain(13);
}

TextStyle SettingsRowTexts::descriptionStyle()
{
    return TextStyles::plain(11).withColor(Theme::kSecondaryText);
}

TextStyle SettingsRowTexts::valueStyle()
{
    return TextStyles::plain(12).withColor(Theme::kSecondaryText);
}

QWidget* SettingsRowTexts::titleColumn(const QString& title, const std::optional<QString>& description,
                                       const TextStyle& style, QWidget* parent)
{
    auto* column = new QWidget(parent);
    // The column ignores the mouse, so a press on the title or description reaches the row button
    // behind it.
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = BoxLayouts::column(column, {}, 2);
    layout->addWidget(new StyledLabel(title, style, column));
    if (description) {
        auto* second = new StyledLabel(*description, descriptionStyle(), column);
        // Descriptions are never elided; the full text is shown.
        second->setElided(false);
        layout->addWidget(second);
    }
    return column;
}

} // namespace lirn
