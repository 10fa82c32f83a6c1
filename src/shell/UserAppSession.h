#pragma once

#include "shell/AppSession.h"

#include <memory>

namespace lirn {

class UserSession;

// A UserSession as the shell runs it.
class UserAppSession : public AppSession
{
public:
    explicit UserAppSession(std::unique_ptr<UserSession> session);
    ~UserAppSession() override;

    UserSession& session() const { return *m_session; }

    QString userId() const override;
    bool hasSyncEngine() const override;
    void syncNow() override;
    void reloadForNewDay() override;
    void connectDistractingApps() override;
    bool isFocusSessionRunning() const override;
    QWidget* makeRootView(AuthManager& auth) override;
    QWidget* makeTimerView() override;
    void teardown() override;

private:
    std::unique_ptr<UserSession> m_session;
};

} // namespace lirn
