#include "sync/SupabaseSession.h"

#include "support/FakeClock.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using lirn::SupabaseSession;
using lirn::SupabaseUser;

namespace {

const QUuid kUserId("{6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B}");

SupabaseSession sampleSession()
{
    return SupabaseSession{"access", "refresh", 1'700'000'000, SupabaseUser{kUserId, "ada@example.com"}};
}

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(SupabaseSession, WritesOptionalKeysOnlyWhenPresentAndReadsThemBack)
{
    const SupabaseSession full = sampleSession();
    EXPECT_EQ(
        full.toJsonBytes(),
        QByteArray(R"({"access_token":"access","expires_at":1700000000,"refresh_token":"refresh",)"
                   R"("user":{"email":"ada@example.com","id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"}})"));
    EXPECT_EQ(SupabaseSession::fromJsonBytes(full.toJsonBytes()), full);

    SupabaseSession bare = full;
    bare.expiresAt.reset();
    bare.user.email.reset();
    const QJsonObject json = bare.toJson();
    EXPECT_FALSE(json.contains("expires_at"));
    EXPECT_FALSE(json.value("user").toObject().contains("email"));
    EXPECT_EQ(SupabaseSession::fromJson(json), bare);
    EXPECT_NE(bare, full);
}

TEST(SupabaseSession, ReadsAnyCaseOfTheUserIdAndWritesUpperCase)
{
    const auto lower = SupabaseUser::fromJson(parse(R"({"id":"6f1c2b7a-3d4e-4f50-8a6b-7c8d9e0f1a2b"})"));
    const auto upper =
        SupabaseUser::fromJson(parse(R"({"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B","email":null})"));
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(*lower, *upper);
    EXPECT_FALSE(lower->email.has_value());
    EXPECT_EQ(lower->toJson().value("id").toString(), "6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B");
}

TEST(SupabaseSession, DecodesTheTokenEndpointReplyAndRejectsMalformedOnes)
{
    struct Case
    {
        const char* name;
        const char* json;
        bool decodes;
    };
    const Case cases[] = {
        {"larger reply",
         R"({"access_token":"a","token_type":"bearer","expires_in":3600,"expires_at":1700000000,
            "refresh_token":"r","user":{"id":"6f1c2b7a-3d4e-4f50-8a6b-7c8d9e0f1a2b","email":"a@b.c","role":"x"}})",
         true},
        {"null expiry",
         R"({"access_token":"a","refresh_token":"r","expires_at":null,"user":{"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"}})",
         true},
        {"no refresh token", R"({"access_token":"a","user":{"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"}})",
         false},
        {"no user", R"({"access_token":"a","refresh_token":"r"})", false},
        {"expiry as text",
         R"({"access_token":"a","refresh_token":"r","expires_at":"1700000000","user":{"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"}})",
         false},
        {"expiry with fraction",
         R"({"access_token":"a","refresh_token":"r","expires_at":1700000000.5,"user":{"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"}})",
         false},
        {"id not a UUID", R"({"access_token":"a","refresh_token":"r","user":{"id":"user-1"}})", false},
        {"email not text",
         R"({"access_token":"a","refresh_token":"r","user":{"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B","email":5}})",
         false},
        {"user not an object",
         R"({"access_token":"a","refresh_token":"r","user":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"})", false},
        {"token not text",
         R"({"access_token":1,"refresh_token":"r","user":{"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"}})",
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SupabaseSession::fromJsonBytes(c.json).has_value(), c.decodes) << c.name;
    }
    EXPECT_FALSE(SupabaseSession::fromJsonBytes("not json").has_value());
    EXPECT_FALSE(SupabaseSession::fromJsonBytes("[]").has_value());
}

TEST(SupabaseSession, ExpiresAtTheExpirySecondAndNeverWithoutOne)
{
    const QDateTime now = lirn::test::utcTime(2026, 3, 1, 8, 0, 0, 250);
    const qint64 nowSeconds = now.toSecsSinceEpoch();
    SupabaseSession session = sampleSession();

    session.expiresAt = nowSeconds + 1;
    EXPECT_FALSE(session.isExpired(now));
    EXPECT_TRUE(session.expiresWithin(60, now));
    session.expiresAt = nowSeconds + 61;
    EXPECT_FALSE(session.expiresWithin(60, now));
    session.expiresAt = nowSeconds;
    EXPECT_TRUE(session.isExpired(now));
    session.expiresAt = std::numeric_limits<qint64>::max();
    EXPECT_FALSE(session.isExpired(now));
    session.expiresAt = std::numeric_limits<qint64>::min();
    EXPECT_TRUE(session.isExpired(now));
    session.expiresAt.reset();
    EXPECT_FALSE(session.isExpired(now));
    EXPECT_FALSE(session.expiresWithin(1'000'000'000, now));
}
