#include "ui/dashboard/FocusControlsView.h"

#include "core/Settings.h"
#include "model/FocusSession.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

// A full-width focus button: a symbol and a text on a rounded fill.
void showControl(FilledButton* button, const QString& text, const QString& symbol, qreal symbolSize,
                 const AdaptiveColor& ink, const AdaptiveColor& fill)
{
    button->setLook(FilledButton::Look{.style = TextStyles::headline().withColor(ink),
                                       .fill = fill,
                                       .symbolSize = symbolSize,
                                       .padding = {8, 10, 8, 10}});
    button->setContent(symbol, text);
}

bool showTimerOverlay()
{
    return Settings::instance().boolValue(QString::fromLatin1(FocusControlsView::kShowTimerOverlayKey), true);
}

} // namespace

FocusControlsView::State FocusControlsView::stateFor(const std::optional<FocusSession>& current,
                                                     bool showTimerOverlay)
{
    if (!current) {
        return State::start;
    }
    if (showTimerOverlay) {
        return State::sessionInProgress;
    }
    return current->isPaused ? State::paused : State::running;
}

FocusControlsView::FocusControlsView(const ViewContext& context, std::function<void()> onStart,
                                     QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_start(new FilledButton(QString(), FilledButton::Look{}, this))
    , m_row(new QWidget(this))
    , m_pauseResume(new FilledButton(QString(), FilledButton::Look{}, m_row))
    , m_stop(new FilledButton(QString(), FilledButton::Look{}, m_row))
{
    auto* row = BoxLayouts::row(m_row, {}, 8);
    row->addWidget(m_pauseResume, 1);
    row->addWidget(m_stop, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_start);
    layout->addWidget(m_row);

    showControl(m_stop, tr("Stop"), QStringLiteral("stop.fill"), 11, Theme::kDangerText, Theme::kDangerTint);
    connect(m_start, &QAbstractButton::clicked, this, std::move(onStart));
    connect(m_pauseResume, &QAbstractButton::clicked, this, &FocusControlsView::pauseOrResume);
    connect(m_stop, &QAbstractButton::clicked, this, [this] {
        if (m_context.focusSessionStore) {
            m_context.focusSessionStore->stopSession();
        }
    });
    if (m_context.focusSessionStore) {
        connect(m_context.focusSessionStore, &FocusSessionStore::currentSessionChanged, this,
                &FocusControlsView::refresh);
    }
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(kShowTimerOverlayKey)) {
            refresh();
        }
    });
    refresh();
}

void FocusControlsView::refresh()
{
    static const std::optional<FocusSession> none;
    const std::optional<FocusSession>& current =
        m_context.focusSessionStore ? m_context.focusSessionStore->currentSession() : none;
    m_state = stateFor(current, showTimerOverlay());
    const bool row = m_state == State::running || m_state == State::paused;
    m_start->setVisible(!row);
    m_row->setVisible(row);
    switch (m_state) {
    case State::start:
        showControl(m_start, tr("Start Focus Session"), QStringLiteral("play.fill"), 12, Theme::kWhite,
                    Theme::kDeepGreen);
        m_start->setEnabled(true);
        break;
    case State::sessionInProgress:
        showControl(m_start, tr("Session in Progress"), QStringLiteral("timer"), 12, Theme::kSecondaryText,
                    Theme::kControlFill);
        // Faded a little, so that it never passes for a button to press; its label still reads.
        m_start->setDisabledFillOpacity(0.8);
        m_start->setEnabled(false);
        break;
    case State::running:
        showControl(m_pauseResume, tr("Pause"), QStringLiteral("pause.fill"), 11, Theme::kPrimaryText,
                    Theme::kControlFill);
        break;
    case State::paused:
        showControl(m_pauseResume, tr("Resume"), QStringLiteral("play.fill"), 11, Theme::kWhite,
                    Theme::kDeepGreen);
        break;
    }
}

void FocusControlsView::pauseOrResume()
{
    FocusSessionStore* store = m_context.focusSessionStore;
    if (!store) {
        return;
    }
    // Acts on what the button shows.
    if (m_state == State::paused) {
        store->resumeSession();
    } else {
        store->pauseSession();
    }
}

} // namespace lirn
