#include "sync/CallbackQuery.h"

#include <gtest/gtest.h>

using lirn::CallbackQuery;

TEST(CallbackQuery, DecodesValuesKeepsPlusAndTellsMissingFromEmpty)
{
    const CallbackQuery query(
        QUrl("lirn://auth-callback?code=a+b%2Bc%20d&error&empty=&code=second&n%61me=x#access_token=f"));
    EXPECT_EQ(query.value(u"code"), QString("a+b+c d"));
    EXPECT_EQ(query.value(u"error"), std::nullopt);
    EXPECT_EQ(query.value(u"empty"), QString(""));
    EXPECT_EQ(query.value(u"name"), QString("x"));
    EXPECT_EQ(query.value(u"access_token"), std::nullopt) << "the fragment is not read";
    EXPECT_EQ(CallbackQuery(QUrl("lirn://auth-callback")).value(u"code"), std::nullopt);
}

TEST(CallbackQuery, ParsesOnlyPlainBase10Integers)
{
    struct Case
    {
        const char* text;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {"1700000000", 1700000000},
        {"+42", 42},
        {"-7", -7},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12.5", std::nullopt},
        {"12abc", std::nullopt},
        {" 12", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallbackQuery::parseInteger(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}
