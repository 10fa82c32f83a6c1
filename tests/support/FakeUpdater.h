#pragma once

#include "platform/Updater.h"

#include <QStringList>

namespace lirn::test {

// Records "updater started" and "check for updates" into a list the test shares.
class FakeUpdater : public platform::Updater
{
public:
    explicit FakeUpdater(QStringList& events)
        : m_events(events)
    {}

    void start() override { m_events.append(QStringLiteral("updater started")); }
    void checkForUpdates() override { m_events.append(QStringLiteral("check for updates")); }

private:
    QStringList& m_events;
};

} // namespace lirn::test
