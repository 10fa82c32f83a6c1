// The field readers of a pulled row, case by case.
#include "sync/RemoteRow.h"

#include "support/FakeClock.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace lirn;
using lirn::test::ScopedFakeClock;
using lirn::test::utcTime;

namespace {

RemoteRow rowWith(const char* json)
{
    return RemoteRow(QJsonDocument::fromJson(QByteArray("{\"v\":") + json + "}").object());
}

} // namespace

TEST(RemoteRowTest, IntFieldAndFlag)
{
    struct Case
    {
        const char* json;
        qint64 integer; // intField with fallback 7
        qint64 flag;
    };
    const Case cases[] = {
        {"3", 3, 1},     {"-2", -2, 1},
        {"1.0", 1, 1},   {"0.9", 0, 0},
        {"-1.9", -1, 1}, {"true", 1, 1},
        {"false", 0, 0}, {"null", 7, 0},
        {"\"1\"", 7, 0}, {"\"true\"", 7, 0},
        {"[1]", 7, 0},   {"1e300", 7, 0},
        {"2", 2, 1},     {"9223372036854775807", 9223372036854775807, 1},
    };
    for (const Case& c : cases) {
        const RemoteRow row = rowWith(c.json);
        EXPECT_EQ(row.intField("v", 7), c.integer) << c.json;
        EXPECT_EQ(row.flag("v"), c.flag) << c.json;
    }
    EXPECT_EQ(RemoteRow(QJsonObject{}).intField("v", 7), 7) << "a missing key";
}

TEST(RemoteRowTest, TextAndNumberReaders)
{
    EXPECT_EQ(rowWith("\"a\"").stringField("v", "d"), "a");
    EXPECT_EQ(rowWith("3").stringField("v", "d"), "d") << "a number is not text";
    EXPECT_EQ(rowWith("null").stringField("v", "d"), "d");
    EXPECT_EQ(rowWith("2").doubleField("v", 9), 2.0);
    EXPECT_EQ(rowWith("2.5").doubleField("v", 9), 2.5);
    EXPECT_EQ(rowWith("\"2\"").doubleField("v", 9), 9.0);
    EXPECT_EQ(std::get<QString>(rowWith("\"abc-def\"").upper("v")), "ABC-DEF");
    EXPECT_EQ(std::get<QString>(rowWith("\"6f9619ff-8b86-d011-b42d-00cf4fc964ff\"").upper("v")),
              "6F9619FF-8B86-D011-B42D-00CF4FC964FF");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rowWith("5").upper("v")));
    EXPECT_FALSE(rowWith("[1]").raw("v")) << "an array cannot be bound";
    EXPECT_FALSE(rowWith("{}").raw("v"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*rowWith("null").raw("v")));
    EXPECT_TRUE(std::get<bool>(*rowWith("true").raw("v"))) << "bound as 1";
}

TEST(RemoteRowTest, ListsKeptAsJsonText)
{
    EXPECT_EQ(rowWith(R"(["com.a","com.b"])").jsonTextField("v", "[]"), R"(["com.a","com.b"])");
    EXPECT_EQ(rowWith(R"("[\"x\"]")").jsonTextField("v", "[]"), R"(["x"])");
    EXPECT_EQ(rowWith("3").jsonTextField("v", "[]"), "[]");
    EXPECT_EQ(rowWith("null").jsonTextField("v", "[]"), "[]");
    EXPECT_EQ(rowWith("{}").jsonTextField("v", "[]"), "[]");
}

TEST(RemoteRowTest, InstantsAreStoredInTheLocalForm)
{
    struct Case
    {
        const char* json;
        const char* stored;
    };
    const Case cases[] = {
        {R"("2025-03-01T08:15:30.250Z")", "2025-03-01T08:15:30.250Z"},
        {R"("2025-03-01T08:15:30.25+00:00")", "2025-03-01T08:15:30.250Z"},
        {R"("2025-03-01T08:15:30+00:00")", "2025-03-01T08:15:30.000Z"},
        {R"("2025-03-01T08:15:30.123456789Z")", "2025-03-01T08:15:30.123Z"},
        {R"("2025-03-01T10:15:30.5+02:00")", "2025-03-01T08:15:30.500Z"},
        {R"("not a time")", "not a time"},
    };
    for (const Case& c : cases) {
        const RemoteRow row = rowWith(c.json);
        EXPECT_EQ(row.dateField("v"), c.stored) << c.json;
        EXPECT_EQ(std::get<QString>(*row.instant("v")), c.stored) << c.json;
    }
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*rowWith("null").instant("v")));

    const ScopedFakeClock clock(utcTime(2026, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(rowWith("null").dateField("v"), "2026-01-02T03:04:05.006Z") << "a missing instant is now";
    EXPECT_EQ(rowWith("12").dateField("v"), "2026-01-02T03:04:05.006Z");
}
