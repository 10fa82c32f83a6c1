#include "core/NotificationCenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using lirn::NotificationCenter;

TEST(NotificationCenter, DeliversBeforePostReturns)
{
    auto& center = NotificationCenter::instance();
    std::optional<QUuid> receivedHabit = QUuid();
    QUuid receivedSession;
    const auto connection = QObject::connect(&center, &NotificationCenter::checkHabitAutoCompletion,
                                             [&](const QUuid& session, const std::optional<QUuid>& habit) {
                                                 receivedSession = session;
                                                 receivedHabit = habit;
                                             });
    const QUuid session = QUuid::createUuid();
    center.postCheckHabitAutoCompletion(session, std::nullopt);
    QObject::disconnect(connection);
    EXPECT_EQ(receivedSession, session);
    EXPECT_FALSE(receivedHabit.has_value());

    QSignalSpy resize(&center, &NotificationCenter::timerWindowResize);
    center.postTimerWindowResize(true, 230, 120);
    ASSERT_EQ(resize.count(), 1);
    EXPECT_EQ(resize.at(0).at(0).toBool(), true);
    EXPECT_EQ(resize.at(0).at(1).toDouble(), 230.0);
}
