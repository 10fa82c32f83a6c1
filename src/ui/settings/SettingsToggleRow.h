#pragma once

#include "ui/settings/SettingsBinding.h"
#include "ui/settings/SettingsHoverRow.h"

#include <optional>

namespace lirn {

class GreenSwitchToggle;

// A setting with an on/off switch at the right end. Only the switch changes it: a click elsewhere on
// the row does nothing.
class SettingsToggleRow : public SettingsHoverRow
{
    Q_OBJECT

public:
    SettingsToggleRow(const QString& label, const std::optional<QString>& description,
                      SettingsBinding<bool> isOn, QWidget* parent = nullptr);

    bool isOn() const;
    GreenSwitchToggle* toggle() const { return m_toggle; }
    // Shows the bound value again (after it changed elsewhere).
    void refresh();

private:
    SettingsBinding<bool> m_isOn;
    GreenSwitchToggle* m_toggle;
};

} // namespace lirn
