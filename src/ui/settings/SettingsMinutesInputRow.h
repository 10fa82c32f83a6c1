#pragma once

#include "ui/settings/SettingsBinding.h"

#include <QWidget>

#include <optional>

class QLineEdit;

namespace lirn {

// A whole number of minutes typed into a small field. The setting changes only at a commit: on
// Return, when the field loses the focus, and when the row leaves the screen (so a value typed
// before leaving the settings is kept). Any other text snaps back to the stored value.
class SettingsMinutesInputRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kMaximumMinutes = 1440;

    SettingsMinutesInputRow(const QString& label, SettingsBinding<qint64> minutes, QWidget* parent = nullptr);
    ~SettingsMinutesInputRow() override;

    // The value a typed text stores: spaces and tabs at both ends dropped, an optional sign and
    // digits within the 64-bit range, at least 1, larger values capped at 1440; nothing otherwise.
    static std::optional<qint64> parseMinutes(const QString& text);

    QLineEdit* field() const { return m_field; }
    // Shows the stored value.
    void syncText();
    // Stores the typed value by the rule above, then shows the stored value.
    void commit();
    // Return: commits and gives up the keyboard focus.
    void submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SettingsBinding<qint64> m_minutes;
    QLineEdit* m_field;
};

} // namespace lirn
