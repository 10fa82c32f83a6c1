#pragma once

#include "shell/AppSession.h"

#include <functional>
#include <memory>

namespace lirn {

class UserSession;

// Builds the main panel's root view over a user session; the app supplies it, since the views
// live above the shell.
using RootViewBuilder = std::function<QWidget*(UserSession&, const RootViewServices&)>;
// Builds the timer window's content over a user session, supplied by the app as well.
using TimerViewBuilder = std::function<QWidget*(UserSession&)>;

// A UserSession as the shell runs it.
class UserAppSession : public AppSession
{
public:
    // Without a builder the main panel, or the timer window, shows an empty view.
    UserAppSession(std::unique_ptr<UserSession> session, RootViewBuilder rootView,
                   TimerViewBuilder timerView = {});
    ~UserAppSession() override;

    UserSession& session() const { return *m_session; }

    QString userId() const override;
    bool hasSyncEngine() const override;
    void syncNow() override;
    void reloadForNewDay() override;
    void connectDistractingApps() override;
    bool isFocusSessionRunning() const override;
    QWidget* makeRootView(const RootViewServices& services) override;
    QWidget* makeTimerView() override;
    void teardown() override;

private:
    std::unique_ptr<UserSession> m_session;
    RootViewBuilder m_rootView;
    TimerViewBuilder m_timerView;
};

} // namespace lirn
