/*
 * Binds a switch to a boolean setting. The constructor sets the first state from get() with
 * signals blocked. A user click calls set() and then refresh(), which reads get() back. The switch
 * therefore shows what was stored, even if set() kept a different value.
 */
#include "ui/settings/SettingsToggleRow.h"

#include "ui/components/GreenSwitchToggle.h"
#include "ui/settings/SettingsRowTexts.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace lirn {

SettingsToggleRow::SettingsToggleRow(const QString& label, const std::optional<QString>& description,
                                     SettingsBinding<bool> isOn, QWidget* parent)
    : SettingsHoverRow(parent)
    , m_isOn(std::move(isOn))
    , m_toggle(new GreenSwitchToggle(QString(), this))
{
    setAccessibleName(label);
    m_toggle->setAccessibleName(label);
    m_toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_toggle->setFixedSize(GreenSwitchToggle::kTrackSize);
    content()->addWidget(
        SettingsRowTexts::titleColumn(label, description, SettingsRowTexts::titleStyle(), this), 1);
    content()->addWidget(m_toggle, 0, Qt::AlignVCenter);
    // The first value shows without the knob's slide.
    const QSignalBlocker quiet(m_toggle);
    // Without a getter the switch starts off.
    m_toggle->setChecked(m_isOn.get && m_isOn.get());
    // The knob is placed at its end position right away, to match the checked state without
    // animating.
    m_toggle->setKnobProgress(m_toggle->isChecked() ? 1 : 0);
    // clicked, not toggled: only the user's click writes the setting.
    connect(m_toggle, &QAbstractButton::clicked, this, [this](bool on) {
        if (m_isOn.set) {
            m_isOn.set(on);
        }
        refresh();
    });
}

bool SettingsToggleRow::isOn() const
{
    return m_toggle->isChecked();
}

void SettingsToggleRow::refresh()
{
    const bool on = m_isOn.get ? m_isOn.get() : false;
    // The state is changed only when it differs, so an unchanged value emits no extra toggled
    // signal.
    if (on != m_toggle->isChecked()) {
        m_toggle->setChecked(on);
    }
}

} // namespace lirn
