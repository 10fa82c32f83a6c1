/*
 * Wraps a UserSession for the shell: it forwards sync, day reload and teardown to it, and builds
 * the root and timer views through the builders it is given. connectDistractingApps points the
 * shared DistractingAppsManager at this session's stores. The destructor clears those pointers
 * only while they still point here, so a newer session's stores stay connected.
 */
#include "shell/UserAppSession.h"

#include "session/UserSession.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"

#include <QWidget>

namespace lirn {

UserAppSession::UserAppSession(std::unique_ptr<UserSession> session, RootViewBuilder rootView,
                               TimerViewBuilder timerView)
    : m_session(std::move(session))
    , m_rootView(std::move(rootView))
    , m_timerView(std::move(timerView))
{
    Q_ASSERT(m_session);
}

UserAppSession::~UserAppSession()
{
    // The watch holds the app group store by plain pointer: it must not outlive this session there.
    DistractingAppsManager& watch = DistractingAppsManager::shared();
    // Each pointer is compared on its own, since another session may have replaced one store but
    // not the other.
    if (watch.appGroupStore() == &m_session->appGroupStore()) {
        watch.setAppGroupStore(nullptr);
    }
    if (watch.focusSessionStore() == &m_session->focusSessionStore()) {
        watch.setFocusSessionStore(nullptr);
    }
}

QString UserAppSession::userId() const
{
    return m_session->userId();
}

bool UserAppSession::hasSyncEngine() const
{
    return m_session->syncEngine() != nullptr;
}

void UserAppSession::syncNow()
{
    // A session without a sync engine ignores syncNow.
    if (SyncEngine* engine = m_session->syncEngine()) {
        engine->syncNow();
    }
}

void UserAppSession::reloadForNewDay()
{
    m_session->reloadForNewDay();
}

void UserAppSession::connectDistractingApps()
{
    DistractingAppsManager& watch = DistractingAppsManager::shared();
    watch.setFocusSessionStore(&m_session->focusSessionStore());
    watch.setAppGroupStore(&m_session->appGroupStore());
}

bool UserAppSession::isFocusSessionRunning() const
{
    // A focus session counts as running exactly while the store holds a current session.
    return m_session->focusSessionStore().currentSession().has_value();
}

QWidget* UserAppSession::makeRootView(const RootViewServices& services)
{
    // Without a builder, an empty widget is returned, so callers always get a view.
    return m_rootView ? m_rootView(*m_session, services) : new QWidget();
}

QWidget* UserAppSession::makeTimerView()
{
    // Same fallback as makeRootView, for the view the timer panel shows.
    return m_timerView ? m_timerView(*m_session) : new QWidget();
}

void UserAppSession::teardown()
{
    m_session->teardown();
}

} // namespace lirn
