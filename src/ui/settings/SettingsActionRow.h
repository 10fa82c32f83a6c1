#pragma once

#include "ui/settings/SettingsHoverRow.h"

#include <functional>
#include <optional>

namespace lirn {

// A row that is one flat button: a click anywhere on it, gaps included, runs its action.
class SettingsActionRow : public SettingsHoverRow
{
    Q_OBJECT

public:
    struct Options
    {
        std::optional<QString> description;
        std::optional<QString> trailingText;
        bool isDestructive = false;
        bool showChevron = false;
        bool showExternalLink = false;
    };

    SettingsActionRow(const QString& label, const Options& options, std::function<void()> action,
                      QWidget* parent = nullptr);

    const Options& options() const { return m_options; }

private:
    Options m_options;
};

} // namespace lirn
