#pragma once

#include "core/Clock.h"
#include "model/FocusSession.h"
#include "session/UserSession.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/FakeClock.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/ViewContext.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {

// Puts the shared fake clock back at the environment's "now": other tests of this program move it.
inline void resetClock()
{
    dynamic_cast<FakeClock&>(Clock::instance()).set(UiTestEnvironment::now());
}

// The placeholder session's stores (an in-memory database) in a view context whose panel actions
// record what they were asked to open or close.
class FocusFixture : public ::testing::Test
{
public:
    // A session that started at the local time given and ran for the seconds given.
    static FocusSession finished(const QString& title, const QDateTime& start, double seconds,
                                 bool paused = false);
    static FocusSession running(const QString& title, const QDateTime& start, bool paused = false);

protected:
    FocusFixture() { resetClock(); }

    ViewContext context()
    {
        ViewContext context;
        context.taskStore = &session->taskStore();
        context.habitStore = &session->habitStore();
        context.focusSessionStore = &session->focusSessionStore();
        context.appGroupStore = &session->appGroupStore();
        context.actions.showFocusSessionDetail = [this](const FocusSession& shown) {
            detailsShown.append(shown.title);
        };
        context.actions.showFocusFilter = [this] { ++filtersShown; };
        context.actions.dismissPanel = [this] { ++dismissals; };
        return context;
    }

    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
    QStringList detailsShown;
    int filtersShown = 0;
    int dismissals = 0;
};

inline FocusSession FocusFixture::finished(const QString& title, const QDateTime& start, double seconds,
                                           bool paused)
{
    FocusSession session;
    session.id = QUuid::createUuid();
    session.title = title;
    session.startTime = start;
    session.endTime = start.addMSecs(qint64(seconds * 1000));
    session.duration = seconds;
    session.isPaused = paused;
    session.updatedAt = start;
    return session;
}

inline FocusSession FocusFixture::running(const QString& title, const QDateTime& start, bool paused)
{
    FocusSession session = finished(title, start, 0, paused);
    session.endTime.reset();
    if (paused) {
        session.pausedAt = start;
    }
    return session;
}

} // namespace lirn::test
