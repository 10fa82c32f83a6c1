// Where a table's pull resumes, and when it stops asking again for rows a late commit could bring.
#include "sync/PullWatermark.h"

#include "database/DatabaseManager.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lirn;
using lirn::test::utcTime;

namespace {

const QString kServerTime = QStringLiteral("2025-03-01T08:15:30.123456+00:00");

class PullWatermarkTest : public ::testing::Test
{
protected:
    PullWatermark reload() const { return PullWatermark::load(*m_db, "tasks"); }

    std::shared_ptr<DatabaseManager> m_db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    const QDateTime m_now = utcTime(2026, 1, 1, 12);
};

} // namespace

TEST_F(PullWatermarkTest, NewTablesStartFromTheirFirstRow)
{
    EXPECT_FALSE(reload().start());
    m_db->setMetadata(PullWatermark::key("tasks"), "garbage");
    EXPECT_FALSE(reload().start());
}

TEST_F(PullWatermarkTest, AFreshWatermarkIsAskedAgainFromAMomentBefore)
{
    PullWatermark watermark = reload();
    watermark.advance(kServerTime, m_now);
    watermark.save(*m_db);
    const auto start = reload().start();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->serverTime, "2025-03-01T08:15:15.123Z");
    EXPECT_TRUE(start->inclusive);

    // A complete fetch soon after changes nothing; one after the settle time settles it.
    watermark = reload();
    watermark.noteCompleteFetch(m_now.addSecs(PullWatermark::kSettleTime.count()));
    EXPECT_FALSE(watermark.isSettled());
    watermark.noteCompleteFetch(m_now.addSecs(PullWatermark::kSettleTime.count() + 1));
    watermark.save(*m_db);
    const auto settled = reload().start();
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->serverTime, kServerTime) << "the server's own text, to the microsecond";
    EXPECT_FALSE(settled->inclusive);
}

TEST_F(PullWatermarkTest, OnlyMovesForwardAndUnsettlesWhenItMoves)
{
    PullWatermark watermark = reload();
    watermark.advance(kServerTime, m_now);
    watermark.noteCompleteFetch(m_now.addSecs(60));
    ASSERT_TRUE(watermark.isSettled());
    watermark.advance("2025-03-01T08:15:29.9+00:00", m_now.addSecs(61));
    EXPECT_EQ(watermark.serverTime(), kServerTime);
    EXPECT_TRUE(watermark.isSettled());
    watermark.advance("2025-03-01T08:15:31+00:00", m_now.addSecs(62));
    EXPECT_EQ(watermark.serverTime(), "2025-03-01T08:15:31+00:00");
    EXPECT_FALSE(watermark.isSettled());

    watermark.save(*m_db);
    PullWatermark::clearAll(*m_db);
    EXPECT_FALSE(reload().start());
}
