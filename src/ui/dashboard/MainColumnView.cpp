#include "ui/dashboard/MainColumnView.h"

#include "core/Settings.h"
#include "shell/WindowManager.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CollapsibleSection.h"
#include "ui/components/IconButton.h"
#include "ui/components/Motion.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/SidePanelId.h"
#include "ui/components/Theme.h"
#include "ui/dashboard/AccessibilityBanner.h"
#include "ui/dashboard/FocusControlsView.h"
#include "ui/dashboard/HeaderView.h"
#include "ui/dashboard/OnboardingTipCallout.h"
#include "ui/dashboard/SidePanelRouter.h"
#include "ui/dashboard/StatsBarView.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kTipWidth = 220;

bool hasSeenControlsTip()
{
    return Settings::instance().boolValue(QString::fromLatin1(MainColumnView::kHasSeenControlsTipKey), false);
}

// The "+" of a section header: the symbol alone, in the muted grey, with its help text.
CollapsibleSection::Builder addButton(const QString& help, std::function<void()> action)
{
    return [help, action] {
        const auto look =
            IconButton::Look::bare(16, 10, QFont::Medium, Theme::kMutedText, Theme::kSecondaryText);
        auto* button = new IconButton(QStringLiteral("plus"), help, look);
        QObject::connect(button, &QAbstractButton::clicked, button, action);
        return button;
    };
}

CollapsibleSection::Builder contentOf(const DashboardSectionViews::Build& build, const ViewContext& context)
{
    return [build, context]() -> QWidget* { return build ? build(context) : new QWidget(); };
}

} // namespace

MainColumnView::MainColumnView(const ViewContext& context, const DashboardSectionViews& sections,
                               Actions actions, QWidget* parent)
    : PanelBackgroundView(cornersFor(WindowManager::isHandleEnabled()), parent)
{
    m_banner = new AccessibilityBanner(actions.onSettings, actions.onDismissBanner, this);
    m_banner->setReveal(0);
    m_banner->hide();

    HeaderView::Actions headerActions;
    headerActions.onSettings = actions.onSettings;
    headerActions.onAnalytics = context.actions.showAnalytics;
    headerActions.onQuit = context.quit;
    m_header = new HeaderView(context, headerActions, this);
    m_stats = new StatsBarView(context, this);

    buildSections(context, sections, actions);

    m_focusControls = new FocusControlsView(context, actions.onStartFocusSession, this);

    // The list's scroll bar lies in the right padding: the list reaches into it by the bar's strip,
    // which it keeps free, so the cards line up with the rows above and below them.
    constexpr int kPadding = 12;
    constexpr int kStrip = OverlayScrollBar::kWidth;
    auto* layout = BoxLayouts::column(this, {kLeadingInset + kPadding, 16, kPadding - kStrip, 16}, 10);
    auto* top = BoxLayouts::column(nullptr, {0, 0, kStrip, 0}, 10);
    top->addWidget(m_banner);
    top->addWidget(m_header);
    top->addWidget(m_stats);
    layout->addLayout(top);
    layout->addWidget(m_scroll, 1);
    auto* bottom = BoxLayouts::column(nullptr, {0, 0, kStrip, 0}, 0);
    bottom->addWidget(m_focusControls);
    layout->addLayout(bottom);

    m_tip = new OnboardingTipCallout(tr("Settings and app controls live here."),
                                     tr("Use the power button to quit Lirn."), kTipWidth,
                                     actions.onDismissTip, this);
    m_header->tipAnchor()->installEventFilter(this);
    m_header->installEventFilter(this);
    refreshTipVisibility();

    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(WindowManager::kShowHandleKey)) {
            setCorners(cornersFor(WindowManager::isHandleEnabled()));
        } else if (key == QLatin1String(kHasSeenControlsTipKey)) {
            refreshTipVisibility();
        }
    });
    // The store clearing its summary flag closes the summary panel.
    if (FocusSessionStore* store = context.focusSessionStore) {
        connect(store, &FocusSessionStore::showSessionSummaryChanged, this, [this, context] {
            if (context.focusSessionStore && !context.focusSessionStore->showSessionSummary()) {
                SidePanelRouter::close(context, SidePanels::sessionSummary);
            }
        });
    }
}

void MainColumnView::buildSections(const ViewContext& context, const DashboardSectionViews& sections,
                                   const Actions& actions)
{
    auto* list = new QWidget();
    list->setAutoFillBackground(false);
    auto* layout = BoxLayouts::column(list, {0, 0, 0, 4}, 10);
    m_sections = {
        new CollapsibleSection(tr("Goals"), true, contentOf(sections.goals, context),
                               addButton(tr("Add goal"), actions.onAddGoal)),
        new CollapsibleSection(tr("Habits"), true, contentOf(sections.habits, context),
                               addButton(tr("Create new habit"), context.actions.showCreateHabit)),
        new CollapsibleSection(tr("Tasks"), false, contentOf(sections.tasks, context),
                               addButton(tr("Add task"), context.actions.showAddTask)),
        new CollapsibleSection(tr("Focus Sessions"), false, contentOf(sections.focusSessions, context)),
    };
    for (CollapsibleSection* section : m_sections) {
        layout->addWidget(section);
    }
    layout->addStretch(1);
    auto* scroll = new PlainScrollArea(list, this);
    scroll->reserveBarStrip();
    m_scroll = scroll;
}

void MainColumnView::setBanner(bool shown, const QString& text, bool animated)
{
    if (shown) {
        m_banner->setText(text);
    }
    if (shown == m_bannerShown) {
        return;
    }
    m_bannerShown = shown;
    if (shown) {
        m_banner->show();
    }
    const QPointer<AccessibilityBanner> banner(m_banner);
    const Motion spring = Motion::withSpring(0.35, 0.8);
    if (!animated) {
        m_banner->setReveal(shown ? 1 : 0);
        m_banner->setVisible(shown);
        return;
    }
    Animations::animateValue(
        m_banner, QStringLiteral("reveal"), m_banner->reveal(), shown ? 1.0 : 0.0, spring,
        [banner](const QVariant& value) {
            if (banner) {
                banner->setReveal(value.toReal());
            }
        },
        [banner, shown] {
            if (banner) {
                banner->setVisible(shown);
            }
        });
}

void MainColumnView::resizeEvent(QResizeEvent* event)
{
    PanelBackgroundView::resizeEvent(event);
    placeTip();
}

bool MainColumnView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        placeTip();
    }
    return PanelBackgroundView::eventFilter(watched, event);
}

void MainColumnView::placeTip()
{
    QWidget* anchor = m_header->tipAnchor();
    m_tip->setAnchor(QRectF(anchor->mapTo(this, QPoint(0, 0)), QSizeF(anchor->size())));
}

void MainColumnView::refreshTipVisibility()
{
    m_tip->setTipVisible(!hasSeenControlsTip());
}

} // namespace lirn
