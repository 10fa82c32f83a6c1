#include "sync/RefreshResult.h"

#include "sync/HttpClient.h"

#include <gtest/gtest.h>

using lirn::HttpResponse;
using lirn::RefreshResult;
using Outcome = lirn::RefreshResult::Outcome;

TEST(RefreshResult, OnlyA2xxSessionRefreshesAndOnlyARefusalEndsTheSession)
{
    const QByteArray session =
        R"({"access_token":"a2","refresh_token":"r2","expires_at":1,"user":{"id":"6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B"}})";
    const QByteArray refusal = R"({"error":"invalid_grant","error_description":"Invalid Refresh Token"})";
    struct Case
    {
        const char* name;
        HttpResponse response;
        Outcome outcome;
    };
    const Case cases[] = {
        {"200 with a session", {true, 200, session}, Outcome::Refreshed},
        {"200 with garbage", {true, 200, "<html>"}, Outcome::Unavailable},
        {"400 refusal", {true, 400, refusal}, Outcome::Rejected},
        {"401", {true, 401, {}}, Outcome::Rejected},
        {"403", {true, 403, {}}, Outcome::Rejected},
        {"error status with a session body", {true, 400, session}, Outcome::Rejected},
        {"500 with a session body", {true, 500, session}, Outcome::Unavailable},
        {"503", {true, 503, {}}, Outcome::Unavailable},
        {"429 rate limit", {true, 429, {}}, Outcome::Unavailable},
        {"404 wrong endpoint", {true, 404, {}}, Outcome::Unavailable},
        {"transport error", {false, 0, {}}, Outcome::Unavailable},
    };
    for (const Case& c : cases) {
        const RefreshResult result = RefreshResult::fromResponse(c.response);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.session.has_value(), c.outcome == Outcome::Refreshed) << c.name;
    }
}
