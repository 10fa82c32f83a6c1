#pragma once

#include <QWidget>

#include <functional>

namespace lirn {

class FilledButton;
class StyledLabel;

// Whether the panel's shortcut may work system-wide: a green "Granted" mark, or "Open Settings",
// which shows under the status line why nothing needs granting here.
class SettingsPermissionsRow : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsPermissionsRow(QWidget* parent = nullptr);

    static QString statusLine(bool granted);

    void setGranted(bool granted);
    bool isGranted() const { return m_granted; }
    QString shownStatus() const;
    QWidget* grantedMark() const { return m_grantedMark; }
    FilledButton* openSettingsButton() const { return m_openSettings; }
    StyledLabel* note() const { return m_note; }

    // "Open Settings": there is no system pane to open, so the row explains that instead.
    void openAccessibilitySettings();

private:
    bool m_granted = false;
    StyledLabel* m_status;
    QWidget* m_grantedMark;
    FilledButton* m_openSettings;
    StyledLabel* m_note;
};

} // namespace lirn
