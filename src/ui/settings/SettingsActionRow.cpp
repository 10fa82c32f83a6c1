/*
 * Builds a clickable settings row from a label and Options. The title column comes first, with an
 * optional description. The right end then holds, in order, any trailing text, an external-link
 * arrow and a chevron. A click anywhere on the row runs the stored action.
 */
#include "ui/settings/SettingsActionRow.h"

#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/Theme.h"
#include "ui/settings/SettingsRowTexts.h"

#include <QHBoxLayout>

namespace lirn {

SettingsActionRow::SettingsActionRow(const QString& label, const Options& options,
                                     std::function<void()> action, QWidget* parent)
    : SettingsHoverRow(parent)
    , m_options(options)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // A destructive row draws only its title in the danger colour; the description keeps its own
    // style.
    const TextStyle title = options.isDestructive
                                ? SettingsRowTexts::titleStyle().withColor(Theme::kDangerText)
                                : SettingsRowTexts::titleStyle();
    content()->addWidget(SettingsRowTexts::titleColumn(label, options.description, title, this), 1);
    if (options.trailingText) {
        auto* trailing = new StyledLabel(*options.trailingText, SettingsRowTexts::valueStyle(), this);
        // Mouse events pass through the trailing text, so a click on it still lands on the row
        // button.
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        content()->addWidget(trailing);
    }
    if (options.showExternalLink) {
        content()->addWidget(new SymbolView(QStringLiteral("arrow.up.right"), 10, Theme::kMutedText, this));
    }
    if (options.showChevron) {
        content()->addWidget(new SymbolView(QStringLiteral("chevron.right"), Theme::kMutedText,
                                            SymbolView::Look::plain(10, QFont::DemiBold), this));
    }
    // The row owns the moved-in action. An empty function turns a click into a no-op.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

} // namespace lirn
