#pragma once

#include "shell/AppSession.h"
#include "shell/AppSessionFactory.h"

#include "core/UuidText.h"
#include "session/UserSession.h"

#include <QLabel>
#include <QStringList>

#include <memory>

namespace lirn::test {

// A session that writes what is asked of it into the test's event list as "<user id>: <what>".
class FakeAppSession : public AppSession
{
public:
    FakeAppSession(QString userId, bool hasSyncEngine, QStringList& events)
        : m_userId(std::move(userId))
        , m_hasSyncEngine(hasSyncEngine)
        , m_events(events)
    {}

    QString userId() const override { return m_userId; }
    bool hasSyncEngine() const override { return m_hasSyncEngine; }
    void syncNow() override { record(QStringLiteral("sync")); }
    void reloadForNewDay() override { record(QStringLiteral("reload for new day")); }
    void connectDistractingApps() override { record(QStringLiteral("connect distracting apps")); }
    bool isFocusSessionRunning() const override { return focusSessionRunning; }
    QWidget* makeRootView(const RootViewServices&) override
    {
        record(QStringLiteral("root view"));
        return new QLabel(m_userId);
    }
    QWidget* makeTimerView() override
    {
        record(QStringLiteral("timer view"));
        return new QWidget();
    }
    void teardown() override { record(QStringLiteral("teardown")); }

    bool focusSessionRunning = false;

private:
    void record(const QString& what) { m_events.append(m_userId + QStringLiteral(": ") + what); }

    QString m_userId;
    bool m_hasSyncEngine;
    QStringList& m_events;
};

// Builds fake sessions (signed-in ones with a sync engine) and records each construction.
class FakeAppSessionFactory : public AppSessionFactory
{
public:
    explicit FakeAppSessionFactory(QStringList& events)
        : m_events(events)
    {}

    std::unique_ptr<AppSession> makePlaceholder() override
    {
        m_events.append(QStringLiteral("build placeholder"));
        return std::make_unique<FakeAppSession>(UserSession::kPlaceholderUserId, false, m_events);
    }
    std::unique_ptr<AppSession> makeUserSession(const QUuid& userId) override
    {
        const QString id = UuidText::format(userId);
        m_events.append(QStringLiteral("build session ") + id);
        return std::make_unique<FakeAppSession>(id, true, m_events);
    }

private:
    QStringList& m_events;
};

} // namespace lirn::test
