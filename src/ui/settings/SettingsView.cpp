/*
 * Builds the settings panel. The panel is a header with a back button, a separator, and a scroll
 * area holding seven titled sections. Toggle and input rows read and write through bindings. Most
 * bindings go straight to the Settings singleton. Others go to methods here that also drive
 * context services such as auth, the login item, the window manager, the hotkey manager, the URL
 * opener and the updater. The section builders run inside the constructor and store row pointers
 * in members. Later operations and refreshAccessibility reach the rows through those members.
 */
#include "ui/settings/SettingsView.h"

#include "analytics/DailyScore.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "model/Appearance.h"
#include "platform/LoginItem.h"
#include "platform/UrlOpener.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/TimerPanel.h"
#include "shell/UpdaterManager.h"
#include "shell/WindowManager.h"
#include "stores/FocusSessionStore.h"
#include "sync/AuthManager.h"
#include "sync/BackendConfig.h"
#include "sync/WebSitePaths.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/IconButton.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/settings/SettingsAccountRow.h"
#include "ui/settings/SettingsActionRow.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsHoverRow.h"
#include "ui/settings/SettingsMinutesInputRow.h"
#include "ui/settings/SettingsPermissionsRow.h"
#include "ui/settings/SettingsStaticRow.h"
#include "ui/settings/SettingsToggleRow.h"
#include "ui/settings/ShortcutRecorderView.h"
#include "ui/settings/SyncStatusSettingsRow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lirn {

namespace {

Settings& settings()
{
    return Settings::instance();
}

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

SettingsBinding<bool> boolSetting(const char* name)
{
    // An unset key reads as true, so these toggles default to on. The lambdas capture the char
    // pointer, not the text, so name must stay valid as long as the row lives.
    return {[name] { return settings().boolValue(key(name), true); },
            [name](bool value) { settings().setValue(key(name), value); }};
}

// The scroll area's column: a click on it, on no row and no button, ends text editing.
class SectionsColumn : public QWidget
{
public:
    SectionsColumn(std::function<void()> onBackgroundClick, QWidget* parent)
        : QWidget(parent)
        , m_onBackgroundClick(std::move(onBackgroundClick))
    {}

protected:
    // Only presses that no child accepted reach the column, so this fires on the background. Focus
    // is cleared before the default handling.
    void mousePressEvent(QMouseEvent* event) override
    {
        m_onBackgroundClick();
        QWidget::mousePressEvent(event);
    }

private:
    std::function<void()> m_onBackgroundClick;
};

IconButton::Look backButtonLook()
{
    IconButton::Look look;
    look.side = 28;
    look.symbolSize = 11;
    look.symbolWeight = QFont::DemiBold;
    look.cornerRadius = 7;
    look.symbolColor = Theme::kSecondaryText;
    look.hoverSymbolColor = Theme::kPrimaryText;
    look.fill = Theme::kControlFill;
    // Fill and hover fill are the same, so hovering changes only the symbol colour.
    look.hoverFill = Theme::kControlFill;
    return look;
}

// Gives a widget with no padding of its own the standard row insets. The row has no parent until
// the section's layout adopts it.
QWidget* paddedRow(QWidget* content)
{
    auto* row = new QWidget();
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding,
                               SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding);
    layout->addWidget(content);
    return row;
}

SettingsActionRow* linkRow(const QString& label, const SettingsActionRow::Options& options,
                           std::function<void()> open)
{
    // A copy is changed, so the caller's options stay as they were; every link row gets the
    // external-link arrow.
    SettingsActionRow::Options link = options;
    link.showExternalLink = true;
    return new SettingsActionRow(label, link, std::move(open));
}

} // namespace

SettingsView::SettingsView(const ViewContext& context, std::function<void()> onBack, QWidget* parent)
    : PanelBackgroundView(kCorners, parent)
    , m_context(context)
    , m_currentHotkey(GlobalHotkey::load())
    , m_launchAtLogin(context.loginItem && context.loginItem->isEnabled())
{
    // This runs before the sections are built because permissionsSection hands m_hasAccessibility
    // to the new row.
    refreshAccessibility();
    // Only the left edge is inset, by kLeadingInset; the other edges are flush.
    auto* layout = BoxLayouts::column(this, {kLeadingInset, 0, 0, 0}, 0);
    layout->addWidget(header(std::move(onBack)));
    layout->addWidget(new Separator(this));

    m_scrollArea = new QScrollArea(this);
    // The sections column becomes the scroll area's content. The area takes stretch 1, so the
    // header stays fixed above it.
    PlainScrollArea::makePlain(m_scrollArea, sectionsColumn());
    layout->addWidget(m_scrollArea, 1);
}

QWidget* SettingsView::header(std::function<void()> onBack)
{
    auto* bar = new QWidget(this);
    auto* layout = BoxLayouts::row(bar, {16, 12, 16, 12}, 10);
    m_backButton = new IconButton(QStringLiteral("chevron.left"), tr("Back"), backButtonLook(), bar);
    connect(m_backButton, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack) {
            onBack();
        }
    });
    layout->addWidget(m_backButton);
    layout->addWidget(new StyledLabel(tr("Settings"), TextStyles::plain(14, QFont::DemiBold), bar));
    layout->addStretch(1);
    return bar;
}

QWidget* SettingsView::sectionsColumn()
{
    auto* column = new SectionsColumn([this] { endTextEditing(); }, this);
    auto* layout = BoxLayouts::column(column, {16, 16, 16, 16}, 16);
    // Array elements are initialised left to right, so the builders run in this order, which is
    // also the on-screen order.
    const std::pair<QString, QList<QWidget*>> sections[] = {
        {tr("Account"), accountSection()},
        {tr("General"), generalSection()},
        {tr("Permissions"), permissionsSection()},
        {tr("Global Shortcut"), globalShortcutSection()},
        {tr("Focus Sessions"), focusSessionsSection()},
        {tr("Data"), dataSection()},
        {tr("About"), aboutSection()},
    };
    for (const auto& [title, rows] : sections) {
        SettingsSection* section = settingsSection(title, rows);
        m_sections.append(section);
        layout->addWidget(section);
    }
    layout->addStretch(1);
    return column;
}

SettingsSection* SettingsView::settingsSection(const QString& title, const QList<QWidget*>& rows)
{
    return new SettingsSection(title, rows);
}

// MARK: - Account, General, Permissions, Global Shortcut

QList<QWidget*> SettingsView::accountSection()
{
    // The row is created without a parent; SettingsSection's layout reparents it into the card.
    m_accountRow = new SettingsAccountRow(m_context.auth);
    SettingsActionRow::Options signOutLook;
    signOutLook.isDestructive = true;
    return {m_accountRow, new SettingsActionRow(tr("Sign Out"), signOutLook, [this] { signOut(); })};
}

QList<QWidget*> SettingsView::generalSection()
{
    m_launchAtLoginRow = new SettingsToggleRow(
        tr("Launch at login"), std::nullopt,
        {[this] { return m_launchAtLogin; }, [this](bool enabled) { setLaunchAtLogin(enabled); }});
    auto* darkMode = new SettingsToggleRow(
        tr("Dark Mode"), std::nullopt,
        {[] { return currentAppearance() == Appearance::dark; }, [this](bool dark) { setDarkMode(dark); }});
    const QString shortcut = m_currentHotkey.displayText();
    auto* handle = new SettingsToggleRow(
        tr("Show panel handle"),
        tr("Clickable tab on the panel edge - use %1 to toggle instead").arg(shortcut),
        {[] { return WindowManager::isHandleEnabled(); }, [this](bool show) { setShowHandle(show); }});
    return {m_launchAtLoginRow, darkMode, handle};
}

QList<QWidget*> SettingsView::permissionsSection()
{
    m_permissionsRow = new SettingsPermissionsRow();
    m_permissionsRow->setGranted(m_hasAccessibility);
    return {m_permissionsRow};
}

QList<QWidget*> SettingsView::globalShortcutSection()
{
    m_recorder = new ShortcutRecorderView(
        m_currentHotkey, [this](qint64 keyCode, quint64 modifiers) { return saveHotkey(keyCode, modifiers); },
        [this] { resetHotkey(); }, m_context.hotkey);
    return {paddedRow(m_recorder)};
}

// MARK: - Focus Sessions, Data, About

QList<QWidget*> SettingsView::focusSessionsSection()
{
    auto* dailyGoal = new SettingsMinutesInputRow(
        tr("Daily focus goal"),
        {[] {
             // The stored integer is used, or kDefaultDailyGoalMinutes when the key is absent.
             return settings()
                 .integerValue(key(kDailyGoalMinutesSettingsKey))
                 .value_or(kDefaultDailyGoalMinutes);
         },
         [](qint64 minutes) { settings().setValue(key(kDailyGoalMinutesSettingsKey), minutes); }});
    auto* overlay =
        new SettingsToggleRow(tr("Show timer overlay"), tr("Float a timer above other apps during sessions"),
                              boolSetting(TimerPanel::kShowTimerOverlayKey));
    auto* sound =
        new SettingsToggleRow(tr("Sound on completion"), tr("Play a sound when a focus session ends"),
                              boolSetting(FocusSessionStore::kSoundOnCompleteKey));
    return {dailyGoal, overlay, sound};
}

QList<QWidget*> SettingsView::dataSection()
{
    m_syncRow = new SyncStatusSettingsRow(m_context.syncStore);
    SettingsActionRow::Options export_;
    export_.description = tr("Download your tasks and habits as CSV");
    // Export opens the account page on the web site; nothing is written locally.
    return {m_syncRow, linkRow(tr("Export Data"), export_, [this] { openWebPage(WebSitePaths::kAccount); })};
}

QList<QWidget*> SettingsView::aboutSection()
{
    const std::pair<QString, QString> links[] = {
        {tr("Website"), WebSitePaths::kHome},
        {tr("Send feedback"), WebSitePaths::kFeedback},
        {tr("Privacy Policy"), WebSitePaths::kPrivacyPolicy},
        {tr("Terms of Service"), WebSitePaths::kTerms},
    };
    QList<QWidget*> rows{new SettingsStaticRow(tr("Version"), appVersionText()),
                         new SettingsActionRow(tr("Check for Updates"), {}, [this] { checkForUpdates(); })};
    for (const auto& [label, path] : links) {
        // path is captured by value, so each row keeps its own link after the array goes away.
        rows.append(linkRow(label, {}, [this, path] { openWebPage(path); }));
    }
    return rows;
}

QString SettingsView::appVersionText(const std::optional<QString>& version,
                                     const std::optional<QString>& build)
{
    // Missing or empty parts fall back: (nullopt, "") gives "1.0 (1)", and ("2.3", "45") gives
    // "2.3 (45)".
    const QString shown = version && !version->isEmpty() ? *version : QStringLiteral("1.0");
    const QString number = build && !build->isEmpty() ? *build : QStringLiteral("1");
    return shown + QStringLiteral(" (") + number + QStringLiteral(")");
}

QString SettingsView::appVersionText()
{
    return appVersionText(QStringLiteral(LIRN_APP_VERSION), QStringLiteral(LIRN_BUILD_NUMBER));
}

// MARK: - Operations

void SettingsView::signOut()
{
    // Not awaited: the dashboard replaces the panel once the session is gone.
    if (AuthManager* auth = m_context.auth) {
        auth->signOut();
    }
}

void SettingsView::setLaunchAtLogin(bool enabled)
{
    // The cache takes the requested value first, so the toggle shows it if the item accepts.
    m_launchAtLogin = enabled;
    applyLaunchAtLogin(enabled);
}

void SettingsView::applyLaunchAtLogin(bool enabled)
{
    platform::LoginItem* item = m_context.loginItem;
    if (!item) {
        return;
    }
    // An error text means the change failed. The cache is then re-read from the item, so the
    // toggle snaps back, and a warning is logged.
    if (const std::optional<QString> error = item->setEnabled(enabled)) {
        m_launchAtLogin = item->isEnabled();
        Log::write(QStringLiteral("⚠️ [LaunchAtLogin] ") + *error);
    }
}

void SettingsView::setDarkMode(bool dark)
{
    // The shell switches the whole application when the setting changes.
    settings().setValue(key(kIsDarkModeSettingsKey), dark);
}

void SettingsView::setShowHandle(bool show)
{
    // The setting is stored even when there is no handle window. Otherwise the handle is shown
    // above the main window or hidden.
    settings().setValue(key(WindowManager::kShowHandleKey), show);
    WindowManager* windows = m_context.windowManager;
    ShellPanel* handle = windows ? windows->handleWindow() : nullptr;
    if (!handle) {
        return;
    }
    if (show) {
        handle->orderAbove(windows->window());
    } else {
        handle->orderOut();
    }
}

void SettingsView::refreshAccessibility()
{
    // Without a hotkey manager, access counts as not granted.
    m_hasAccessibility = m_context.hotkey && m_context.hotkey->isTrusted();
    if (m_permissionsRow) {
        m_permissionsRow->setGranted(m_hasAccessibility);
    }
}

bool SettingsView::saveHotkey(qint64 keyCode, quint64 modifiers)
{
    using StartResult = platform::GlobalShortcut::StartResult;
    const GlobalHotkey next{keyCode, modifiers};
    if (GlobalHotkeyManager* manager = m_context.hotkey) {
        const GlobalHotkey previous = manager->currentHotkey();
        manager->setCurrentHotkey(next);
        // A running (or, while recording, suspended) grab moves to the new shortcut. When the desktop
        // turns it down, the previous one is taken again and stays stored.
        if (manager->hasEventTap() && manager->start() == StartResult::Conflict) {
            manager->setCurrentHotkey(previous);
            manager->start();
            return false;
        }
    }
    // This is reached on success or when there is no manager at all. A refused grab returns false
    // earlier, leaving the stored hotkey and the recorder untouched.
    m_currentHotkey = next;
    next.save();
    m_recorder->setHotkey(next);
    return true;
}

bool SettingsView::resetHotkey()
{
    if (saveHotkey(GlobalHotkey::kDefaultKeyCode, GlobalHotkey::kDefaultModifiers)) {
        return true;
    }
    // If even the default shortcut is refused, the recorder shows its "taken" message.
    m_recorder->setValidationError(ShortcutRecorderView::takenMessage());
    return false;
}

void SettingsView::endTextEditing()
{
    // Clearing the window's focus widget ends typing. In the minutes field this commits through
    // its focus-out filter.
    if (QWidget* focused = window()->focusWidget()) {
        focused->clearFocus();
    }
}

void SettingsView::openWebPage(const QString& path)
{
    // The address comes from the build configuration. A missing address is logged and nothing
    // opens.
    const std::optional<QUrl> page = BackendConfig::fromBuild().webPage(path);
    if (!page) {
        Log::write(QStringLiteral("⚠️ [Settings] No web site address for ") + path);
        return;
    }
    if (m_context.urlOpener) {
        m_context.urlOpener->open(*page);
    }
}

void SettingsView::checkForUpdates()
{
    if (m_context.updater) {
        m_context.updater->checkForUpdates();
    }
}

void SettingsView::showEvent(QShowEvent* event)
{
    PanelBackgroundView::showEvent(event);
    // Access is re-read on each show, because it can change while the panel is hidden.
    refreshAccessibility();
}

} // namespace lirn
