// The counting behind the sign-in throttle: per account, per address, the window and its reset.
#include "SignInThrottle.h"

#include <gtest/gtest.h>

using lirn::backend::SignInThrottle;

namespace {

const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1'767'225'600, Qt::UTC);

QDateTime at(double seconds)
{
    return kStart.addMSecs(qint64(seconds * 1000));
}

} // namespace

TEST(SignInThrottle, AnAccountWaitsAfterFiveFailuresUntilTheOldestLeavesTheWindow)
{
    SignInThrottle throttle(60);
    for (int attempt = 0; attempt < SignInThrottle::kAccountFailureLimit; ++attempt) {
        EXPECT_FALSE(throttle.retryAfter("ada@example.com", "127.0.0.1", at(attempt * 10)));
        throttle.recordFailure("ada@example.com", "127.0.0.1", at(attempt * 10));
    }
    EXPECT_EQ(throttle.retryAfter("ada@example.com", "127.0.0.1", at(40.5)), 20) << "rounded up";
    EXPECT_EQ(throttle.retryAfter("ada@example.com", "10.0.0.2", at(59)), 1) << "from any address";
    EXPECT_FALSE(throttle.retryAfter("bob@example.com", "127.0.0.1", at(41))) << "other accounts go on";
    EXPECT_FALSE(throttle.retryAfter("ada@example.com", "127.0.0.1", at(60)))
        << "the first failure has expired";

    throttle.recordFailure("ada@example.com", "127.0.0.1", at(60));
    EXPECT_EQ(throttle.retryAfter("ada@example.com", "127.0.0.1", at(61)), 9);
    throttle.recordSuccess("ada@example.com");
    EXPECT_FALSE(throttle.retryAfter("ada@example.com", "127.0.0.1", at(61)))
        << "a success forgets the account";
}

TEST(SignInThrottle, AnAddressTryingManyAccountsWaitsToo)
{
    SignInThrottle throttle(60);
    for (int account = 0; account < SignInThrottle::kAddressFailureLimit; ++account) {
        throttle.recordFailure(QStringLiteral("user%1@example.com").arg(account), "127.0.0.1", at(1));
    }
    EXPECT_EQ(throttle.retryAfter("new@example.com", "127.0.0.1", at(2)), 59);
    EXPECT_FALSE(throttle.retryAfter("new@example.com", "10.0.0.2", at(2)));
    throttle.recordSuccess("user0@example.com");
    EXPECT_TRUE(throttle.retryAfter("new@example.com", "127.0.0.1", at(2)))
        << "one good password does not reset what the address tried";
    EXPECT_FALSE(throttle.retryAfter("new@example.com", "127.0.0.1", at(61)));
}
