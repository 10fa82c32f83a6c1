#include "core/MaskedUrl.h"

#include <gtest/gtest.h>

using lirn::MaskedUrl;

TEST(MaskedUrl, HidesQueryValuesFragmentsAndUserInformation)
{
    struct Case
    {
        const char* url;
        const char* text;
        std::optional<QString> query;
    };
    const Case cases[] = {
        {"lirn://auth-callback?code=abc123", "lirn://auth-callback?code=***", "code=***"},
        {"lirn://auth-callback?access_token=a.b.c&refresh_token=r1&expires_at=1767225600",
         "lirn://auth-callback?access_token=***&refresh_token=***&expires_at=***",
         "access_token=***&refresh_token=***&expires_at=***"},
        {"lirn://auth-callback#access_token=a.b.c&refresh_token=r1", "lirn://auth-callback#***",
         std::nullopt},
        {"lirn://auth-callback?error=access_denied&error_description=Denied%20by%20user",
         "lirn://auth-callback?error=***&error_description=***", "error=***&error_description=***"},
        {"lirn://auth-callback?bare-token&code=", "lirn://auth-callback?***&code=***", "***&code=***"},
        {"lirn://auth-callback?", "lirn://auth-callback?", ""},
        {"https://user:secret@example.com/path?q=1", "https://***@example.com/path?q=***", "q=***"},
        {"https://example.com/welcome", "https://example.com/welcome", std::nullopt},
    };
    for (const Case& c : cases) {
        const QUrl url(QString::fromUtf8(c.url));
        ASSERT_TRUE(url.isValid()) << c.url;
        EXPECT_EQ(MaskedUrl::text(url), QString::fromUtf8(c.text)) << c.url;
        EXPECT_EQ(MaskedUrl::query(url), c.query) << c.url;
    }
}
