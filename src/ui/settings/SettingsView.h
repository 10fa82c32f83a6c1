#pragma once

#include "model/GlobalHotkey.h"
#include "ui/components/PanelBackgroundView.h"
#include "ui/components/ViewContext.h"

#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

class QAbstractButton;

namespace lirn {

class SettingsAccountRow;
class SettingsPermissionsRow;
class SettingsSection;
class SettingsToggleRow;
class ShortcutRecorderView;
class SyncStatusSettingsRow;

// The settings in the main panel: a header with the way back, then the sections "Account",
// "General", "Permissions", "Global Shortcut", "Focus Sessions", "Data" and "About" in a column
// that scrolls. The values live in the settings store; the panel itself keeps only what it read
// from the system when it was opened (launch at login, shortcut access, the shortcut).
class SettingsView : public PanelBackgroundView
{
    Q_OBJECT

public:
    // Rounded but for the top-right corner, where the handle sits.
    static constexpr int kCorners = 13;
    static constexpr qint64 kDefaultDailyGoalMinutes = 180;

    SettingsView(const ViewContext& context, std::function<void()> onBack, QWidget* parent = nullptr);

    // A section: its title above a card of its rows, a separator between two rows.
    static SettingsSection* settingsSection(const QString& title, const QList<QWidget*>& rows);
    // The version and build number: "1.0" and "1" stand in for a missing one.
    static QString appVersionText(const std::optional<QString>& version, const std::optional<QString>& build);
    // This build's version text.
    static QString appVersionText();

    QList<SettingsSection*> sections() const { return m_sections; }
    QAbstractButton* backButton() const { return m_backButton; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    SettingsAccountRow* accountRow() const { return m_accountRow; }
    SettingsPermissionsRow* permissionsRow() const { return m_permissionsRow; }
    ShortcutRecorderView* shortcutRecorder() const { return m_recorder; }
    SyncStatusSettingsRow* syncRow() const { return m_syncRow; }
    SettingsToggleRow* launchAtLoginRow() const { return m_launchAtLoginRow; }

    bool launchAtLogin() const { return m_launchAtLogin; }
    bool hasAccessibility() const { return m_hasAccessibility; }
    const GlobalHotkey& currentHotkey() const { return m_currentHotkey; }

    void signOut();
    void setLaunchAtLogin(bool enabled);
    void setDarkMode(bool dark);
    void setShowHandle(bool show);
    void refreshAccessibility();
    // Applies a recorded shortcut; false (and nothing changed) when another application holds it.
    bool saveHotkey(qint64 keyCode, quint64 modifiers);
    bool resetHotkey();
    // Ends any text editing in the panel, which commits a typed daily goal.
    void endTextEditing();
    // Opens a page of the web site in the browser.
    void openWebPage(const QString& path);
    void checkForUpdates();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* header(std::function<void()> onBack);
    QWidget* sectionsColumn();
    QList<QWidget*> accountSection();
    QList<QWidget*> generalSection();
    QList<QWidget*> permissionsSection();
    QList<QWidget*> globalShortcutSection();
    QList<QWidget*> focusSessionsSection();
    QList<QWidget*> dataSection();
    QList<QWidget*> aboutSection();
    void applyLaunchAtLogin(bool enabled);

    ViewContext m_context;
    GlobalHotkey m_currentHotkey;
    bool m_launchAtLogin = false;
    bool m_hasAccessibility = false;

    QAbstractButton* m_backButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QList<SettingsSection*> m_sections;
    SettingsAccountRow* m_accountRow = nullptr;
    SettingsPermissionsRow* m_permissionsRow = nullptr;
    ShortcutRecorderView* m_recorder = nullptr;
    SyncStatusSettingsRow* m_syncRow = nullptr;
    SettingsToggleRow* m_launchAtLoginRow = nullptr;
};

} // namespace lirn
