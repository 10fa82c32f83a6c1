#include "sync/BackendConfig.h"

#include <gtest/gtest.h>

using lirn::BackendConfig;

TEST(BackendConfig, RefusesBaseUrlsThatWouldSendTokensInTheClear)
{
    struct Case
    {
        const char* url;
        bool usable;
    };
    const Case cases[] = {
        {"https://abc.supabase.co", true},
        {"http://127.0.0.1:54321", true},
        {"http://localhost:54321", true},
        {"http://[::1]:8080", true},
        {"http://abc.supabase.co", false},
        {"http://192.168.1.5", false},
        {"ftp://127.0.0.1", false},
        {"/relative", false},
        {"", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackendConfig::isUsableBaseUrl(QUrl(c.url)), c.usable) << c.url;
    }
}

TEST(BackendConfig, RequestsGoToBasePlusPathWithKeyAndTimeout)
{
    const BackendConfig config{QUrl("https://abc.supabase.co/"), "pk-123", QUrl("https://lirn.example")};
    QUrlQuery query;
    query.addQueryItem("grant_type", "pkce");
    const auto request = config.request("/auth/v1/token", query);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url().toString(), "https://abc.supabase.co/auth/v1/token?grant_type=pkce");
    EXPECT_EQ(request->rawHeader("apikey"), "pk-123");
    EXPECT_EQ(request->transferTimeout(), 60'000);

    const BackendConfig insecure{QUrl("http://abc.supabase.co"), "pk", QUrl("http://lirn.example")};
    EXPECT_FALSE(insecure.request("/auth/v1/user"));
    EXPECT_FALSE(insecure.webPage("/signin"));
}

TEST(BackendConfig, BuildDefaultsPointAtTheLocalBackend)
{
    const BackendConfig& config = BackendConfig::fromBuild();
    EXPECT_TRUE(BackendConfig::isUsableBaseUrl(config.baseUrl));
    EXPECT_TRUE(BackendConfig::isUsableBaseUrl(config.webSiteBaseUrl));
    EXPECT_FALSE(config.publishableKey.isEmpty());
}
