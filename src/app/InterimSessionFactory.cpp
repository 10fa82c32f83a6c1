/*
 * Supplies sessions that carry only a user id. They have no sync engine and never report a running
 * focus session. Sync, day reload and teardown do nothing, and the root and timer views are
 * placeholder widgets.
 */
#include "app/InterimSessionFactory.h"

#include "core/UuidText.h"
#include "shell/PlaceholderContentView.h"
#include "shell/PlaceholderTimerView.h"

namespace lirn {

namespace {

class InterimSession : public AppSession
{
public:
    explicit InterimSession(QString userId)
        : m_userId(std::move(userId))
    {}

    QString userId() const override { return m_userId; }
    bool hasSyncEngine() const override { return false; }
    void syncNow() override {}
    void reloadForNewDay() override {}
    void connectDistractingApps() override {}
    bool isFocusSessionRunning() const override { return false; }
    // Placeholder views; the root one receives the sign-in manager.
    QWidget* makeRootView(AuthManager& auth) override { return new PlaceholderContentView(auth); }
    QWidget* makeTimerView() override { return new PlaceholderTimerView(); }
    void teardown() override {}

private:
    QString m_userId;
};

} // namespace

std::unique_ptr<AppSession> InterimSessionFactory::makePlaceholder()
{
    // The placeholder id constant is read as Latin-1 text.
    return std::make_unique<InterimSession>(QString::fromLatin1(AppSession::kPlaceholderUserId));
}

std::unique_ptr<AppSession> InterimSessionFactory::makeUserSession(const QUuid& userId)
{
    // The signed-in user's id in its text form from UuidText.
    return std::make_unique<InterimSession>(UuidText::format(userId));
}

} // namespace lirn
