#include "ui/dashboard/DashboardView.h"

#include "core/Settings.h"
#include "model/FocusSession.h"
#include "platform/DisplaySession.h"
#include "shell/AppDelegate.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/WindowManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "sync/AuthManager.h"
#include "ui/components/Animations.h"
#include "ui/components/Motion.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/PanelBackgroundView.h"
#include "ui/components/SidePanelId.h"
#include "ui/dashboard/AccessibilityBanner.h"
#include "ui/dashboard/MainColumnView.h"
#include "ui/dashboard/SidePanelRouter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>

namespace lirn {

namespace {

bool boolSetting(const char* key)
{
    return Settings::instance().boolValue(QString::fromLatin1(key), false);
}

// The outgoing mode's picture, fading and shrinking toward 0.97 about its centre while the new
// mode fades in under it.
class ModeSnapshot : public QWidget
{
public:
    ModeSnapshot(const QPixmap& picture, QWidget* parent)
        : QWidget(parent)
        , m_picture(picture)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
        show();
        raise();
    }

    void setProgress(qreal progress)
    {
        m_progress = qBound(0.0, progress, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(1 - m_progress);
        const qreal scale = 1 - 0.03 * m_progress;
        const QPointF centre = rect().center();
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
        painter.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_progress = 0;
};

} // namespace

DashboardView::Mode DashboardView::modeFor(bool hasSeenExplainer, bool isRestoring, bool hasSession,
                                           bool showSettings)
{
    if (!hasSeenExplainer) {
        return Mode::explainer;
    }
    if (isRestoring) {
        return Mode::restoring;
    }
    if (!hasSession) {
        return Mode::signInGate;
    }
    return showSettings ? Mode::settings : Mode::mainColumn;
}

DashboardView::DashboardView(const ViewContext& context, const SidePanelViews& panels,
                             DashboardModeViews modes, DashboardSectionViews sections, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_panels(panels)
    , m_modes(std::move(modes))
    , m_sections(std::move(sections))
{
    auto* layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    if (AuthManager* auth = m_context.auth) {
        connect(auth, &AuthManager::sessionChanged, this, &DashboardView::refresh);
        connect(auth, &AuthManager::isRestoringSessionChanged, this, &DashboardView::refresh);
    }
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(AppDelegate::kHasSeenExplainerKey)) {
            refresh();
        }
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            checkAccessibility();
        }
    });
    refresh();
}

MainColumnView* DashboardView::mainColumn() const
{
    return m_mode == Mode::mainColumn ? qobject_cast<MainColumnView*>(m_modeView.data()) : nullptr;
}

void DashboardView::setShowSettings(bool show)
{
    if (show != m_showSettings) {
        m_showSettings = show;
        refresh();
    }
}

void DashboardView::refresh()
{
    const AuthManager* auth = m_context.auth;
    const Mode next =
        modeFor(boolSetting(AppDelegate::kHasSeenExplainerKey), auth && auth->isRestoringSession(),
                auth && auth->session().has_value(), m_showSettings);
    if (m_hasMode && next == m_mode) {
        return;
    }
    showMode(next);
}

void DashboardView::showMode(Mode mode)
{
    const bool hadMode = m_hasMode;
    const Mode previous = m_mode;
    m_mode = mode;
    m_hasMode = true;

    auto* stack = static_cast<QStackedLayout*>(layout());
    QWidget* outgoing = m_modeView;
    // The placeholder comes and goes without a transition.
    const bool crossFade = hadMode && outgoing && previous != Mode::restoring && mode != Mode::restoring &&
                           Animations::durationScale() > 0 && isVisible();
    ModeSnapshot* snapshot = crossFade ? new ModeSnapshot(outgoing->grab(), this) : nullptr;

    QWidget* incoming = buildModeView(mode);
    stack->addWidget(incoming);
    stack->setCurrentWidget(incoming);
    m_modeView = incoming;
    if (outgoing) {
        stack->removeWidget(outgoing);
        outgoing->deleteLater();
    }

    if (snapshot) {
        snapshot->raise();
        OpacityFade::apply(incoming, 0);
        const QPointer<QWidget> target(incoming);
        const QPointer<ModeSnapshot> picture(snapshot);
        Animations::animateValue(
            this, QStringLiteral("modeTransition"), 0.0, 1.0, Motion::withSpring(0.28, 0.9),
            [target, picture](const QVariant& value) {
                const qreal progress = value.toReal();
                if (target) {
                    OpacityFade::apply(target, progress);
                }
                if (picture) {
                    picture->setProgress(progress);
                }
            },
            [target, picture] {
                if (target) {
                    OpacityFade::apply(target, 1);
                }
                if (picture) {
                    picture->deleteLater();
                }
            });
    }
    if (mode == Mode::mainColumn) {
        mainColumnShown();
    }
    emit modeChanged(mode);
}

QWidget* DashboardView::buildModeView(Mode mode)
{
    const QPointer<DashboardView> self(this);
    switch (mode) {
    case Mode::explainer:
        return m_modes.explainer(m_context, [self] {
            if (self) {
                self->restoreAfterExplainer();
            }
        });
    case Mode::restoring:
        return new PanelBackgroundView(MainColumnView::cornersFor(true));
    case Mode::signInGate:
        return m_modes.signInGate(m_context);
    case Mode::settings:
        return m_modes.settings(m_context, [self] {
            if (self) {
                self->setShowSettings(false);
            }
        });
    case Mode::mainColumn:
        return buildMainColumn();
    }
    return new QWidget();
}

MainColumnView* DashboardView::buildMainColumn()
{
    const QPointer<DashboardView> self(this);
    auto guarded = [self](void (DashboardView::*action)()) {
        return [self, action] {
            if (self) {
                (self.data()->*action)();
            }
        };
    };
    MainColumnView::Actions actions;
    actions.onSettings = [self] {
        if (self) {
            self->setShowSettings(true);
        }
    };
    actions.onAddGoal = guarded(&DashboardView::toggleAddGoalPanel);
    actions.onStartFocusSession = guarded(&DashboardView::toggleStartFocusSessionPanel);
    actions.onDismissBanner = guarded(&DashboardView::dismissAccessibilityBanner);
    actions.onDismissTip = guarded(&DashboardView::dismissControlsTip);
    auto* column = new MainColumnView(m_context, m_sections, actions);
    column->setBanner(m_showAccessibilityBanner, bannerText(), false);
    return column;
}

void DashboardView::mainColumnShown()
{
    installSessionStoppedHandler();
    checkAccessibility();
}

void DashboardView::restoreAfterExplainer()
{
    // The outcome arrives through the sign-in state, which redraws the dashboard.
    if (AuthManager* auth = m_context.auth) {
        auth->restoreSession();
    }
}

// MARK: - Shortcut banner

void DashboardView::checkAccessibility()
{
    GlobalHotkeyManager* hotkey = m_context.hotkey;
    const bool wayland = m_context.displaySession && m_context.displaySession->isWayland();
    if (!wayland && hotkey && hotkey->isTrusted() && !hotkey->hasEventTap()) {
        hotkey->start();
    }
    const auto reason = AccessibilityBanner::reasonFor(wayland, hotkey && hotkey->hasEventTap(),
                                                       hotkey && hotkey->isRefused());
    if (reason == AccessibilityBanner::Reason::none) {
        setBannerShown(false, true);
        return;
    }
    if (boolSetting(AppDelegate::kHasSeenExplainerKey) && !boolSetting(kHasDismissedBannerKey)) {
        m_bannerReason = int(reason);
        setBannerShown(true, true);
    }
}

void DashboardView::dismissAccessibilityBanner()
{
    Settings::instance().setValue(QString::fromLatin1(kHasDismissedBannerKey), true);
    setBannerShown(false, false);
}

void DashboardView::setBannerShown(bool shown, bool animated)
{
    m_showAccessibilityBanner = shown;
    if (MainColumnView* column = mainColumn()) {
        column->setBanner(shown, bannerText(), animated);
    }
}

QString DashboardView::bannerText() const
{
    const QString shortcut =
        m_context.hotkey ? m_context.hotkey->currentHotkey().displayText() : GlobalHotkey().displayText();
    return AccessibilityBanner::textFor(AccessibilityBanner::Reason(m_bannerReason), shortcut);
}

// MARK: - Controls tip

void DashboardView::dismissControlsTip()
{
    // The column hides the tip with its spring when the setting changes.
    Settings::instance().setValue(QString::fromLatin1(MainColumnView::kHasSeenControlsTipKey), true);
}

// MARK: - Side panels of the dashboard

void DashboardView::toggleAddGoalPanel()
{
    SidePanelRouter::toggle(m_context, SidePanels::addGoal, m_panels.addGoal);
}

void DashboardView::toggleStartFocusSessionPanel()
{
    const QPointer<WindowManager> windows = m_context.windowManager;
    auto onSessionStart = [windows] {
        // Opened from the visible panel, so starting a session slides the panel away.
        if (windows) {
            windows->setPanelState(opposite(windows->currentState()));
        }
    };
    SidePanelRouter::toggle(m_context, SidePanels::startFocusSession,
                            [build = m_panels.startFocusSession, onSessionStart](const ViewContext& context) {
                                return build(context, onSessionStart);
                            });
}

void DashboardView::installSessionStoppedHandler()
{
    FocusSessionStore* store = m_context.focusSessionStore;
    if (!store) {
        return;
    }
    const QPointer<DashboardView> self(this);
    store->setOnSessionStopped([self](const FocusSession& session) {
        if (self) {
            self->handleSessionStopped(session);
        }
    });
}

void DashboardView::handleSessionStopped(const FocusSession& session)
{
    if (!m_context.focusSessionStore || !m_context.habitStore) {
        return;
    }
    if (SlidingPanelWindowManager* sidePanels = m_context.sidePanels) {
        for (const QString& id : sidePanels->activeWindowIds()) {
            sidePanels->closePanel(id, false);
        }
    }
    WindowManager* windows = m_context.windowManager;
    if (!windows) {
        return;
    }
    const QPointer<DashboardView> self(this);
    windows->setOnExpandCompleted([self, session] {
        if (self) {
            self->openSessionSummaryPanel(session);
        }
    });
    // When the panel was already expanded no expand animation runs: open it after a short wait,
    // unless the expand has run it meanwhile.
    QTimer::singleShot(kSummaryFallbackMs, windows, [windows = QPointer<WindowManager>(windows)] {
        if (windows && windows->hasOnExpandCompleted()) {
            windows->takeOnExpandCompleted()();
        }
    });
}

void DashboardView::openSessionSummaryPanel(const FocusSession& session)
{
    const QPointer<FocusSessionStore> store = m_context.focusSessionStore;
    SidePanelRouter::open(
        m_context, SidePanels::sessionSummary,
        [build = m_panels.sessionDetail, session](const ViewContext& context) {
            return build(context, session);
        },
        [store] {
            if (store) {
                store->setShowSessionSummary(false);
            }
        });
}

void DashboardView::dismissSessionSummary()
{
    SidePanelRouter::close(m_context, SidePanels::sessionSummary);
    if (m_context.focusSessionStore) {
        m_context.focusSessionStore->setShowSessionSummary(false);
    }
}

} // namespace lirn
