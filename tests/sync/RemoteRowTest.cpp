// The field readers of a pulled row, case by case.
#include "sync/RemoteRow.h"

#include "support/FakeClock.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

#include <gtest/gtest.h>

using namespace lirn;
using lirn::test::ScopedFakeClock;
using lirn::test::utcTime;

namespace lirn {
void PrintTo(const RemoteRow::UnusableValue& value, std::ostream* out)
{
    *out << value.key.toStdString() << ": " << value.sent.toStdString() << " (" << value.outcome.toStdString()
         << ")";
}
} // namespace lirn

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
    };
    for (const Case& c : cases) {
        const RemoteRow row = rowWith(c.json);
        EXPECT_EQ(row.dateField("v"), c.stored) << c.json;
        EXPECT_EQ(std::get<QString>(row.instant("v")), c.stored) << c.json;
        EXPECT_TRUE(row.unusableValues().isEmpty()) << c.json;
    }
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rowWith("null").instant("v")));

    const ScopedFakeClock clock(utcTime(2026, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(rowWith("null").dateField("v"), "2026-01-02T03:04:05.006Z") << "a missing instant is now";
    EXPECT_EQ(rowWith("12").dateField("v"), "2026-01-02T03:04:05.006Z");
}

TEST(RemoteRowTest, ValuesTheAppCannotRepresentAreReadAsTheFallbackAndNoted)
{
    const ScopedFakeClock clock(utcTime(2026, 1, 2, 3, 4, 5, 6));
    using Reader = std::function<SqlValue(const RemoteRow&)>;
    const Reader instant = [](const RemoteRow& row) { return row.instant("v"); };
    const Reader required = [](const RemoteRow& row) { return SqlValue{row.dateField("v")}; };
    const Reader day = [](const RemoteRow& row) { return row.dayKey("v"); };
    const Reader number = [](const RemoteRow& row) { return SqlValue{row.doubleField("v", 0)}; };
    const Reader integer = [](const RemoteRow& row) { return SqlValue{row.intField("v", 7)}; };
    const Reader text = [](const RemoteRow& row) { return SqlValue{row.stringField("v", "")}; };
    const Reader priority = [](const RemoteRow& row) { return *row.priority("v"); };
    struct Case
    {
        const char* name;
        Reader read;
        const char* json;
        SqlValue stored;
        const char* outcome;        // nullptr: taken as sent
        const char* sent = nullptr; // as the note quotes it, when not as in json
    };
    const Case cases[] = {
        {"instant", instant, R"("2026-13-45")", SqlValue{}, "stored none"},
        {"instant", instant, R"("infinity")", SqlValue{}, "stored none"},
        {"instant", instant, "12", SqlValue{}, "stored none"},
        {"required instant", required, R"("soon")", QString("2026-01-02T03:04:05.006Z"),
         "stored the current time, 2026-01-02T03:04:05.006Z"},
        {"day", day, R"("2026-03-01")", QString("2026-03-01"), nullptr},
        {"day", day, R"("2026-13-45")", SqlValue{}, "stored none"},
        {"day", day, R"("2026-03-01T08:00:00Z")", SqlValue{}, "stored none"},
        {"number", number, "2.5", 2.5, nullptr},
        {"number", number, R"("NaN")", 0.0, "stored 0"},
        {"number", number, R"("Infinity")", 0.0, "stored 0"},
        {"number", number, R"("-Infinity")", 0.0, "stored 0"},
        {"integer", integer, "2.5", qint64(2), "stored 2"},
        {"integer", integer, "2.0", qint64(2), nullptr},
        {"integer", integer, "true", qint64(1), nullptr},
        {"integer", integer, R"("3")", qint64(7), "stored 7"},
        {"integer", integer, "1e300", qint64(7), "stored 7", "1e+300"},
        {"text", text, "5", QString(""), "stored \"\""},
        {"priority", priority, R"("high")", QString("high"), nullptr},
        {"priority", priority, R"("urgent")", QString("urgent"), "stored as sent, read as no priority"},
        {"priority", priority, "3", qint64(3), "stored as sent, read as no priority"},
    };
    for (const Case& c : cases) {
        const RemoteRow row = rowWith(c.json);
        EXPECT_EQ(c.read(row), c.stored) << c.name << " " << c.json;
        const QList<RemoteRow::UnusableValue> expected =
            c.outcome ? QList<RemoteRow::UnusableValue>{{"v", QString::fromUtf8(c.sent ? c.sent : c.json),
                                                         c.outcome}}
                      : QList<RemoteRow::UnusableValue>{};
        EXPECT_EQ(row.unusableValues(), expected) << c.name << " " << c.json;
    }
    for (const Reader& read : {instant, required, day, number, integer, text, priority}) {
        const RemoteRow absent = rowWith("null");
        read(absent);
        EXPECT_TRUE(absent.unusableValues().isEmpty()) << "an absent value is no unusable one";
    }
}

TEST(RemoteRowTest, AnUnreadableDeletionStillDeletesAsOfTheUpdate)
{
    const RemoteRow row(
        QJsonObject{{"updated_at", "2025-03-01T08:15:30.25+00:00"}, {"deleted_at", "-infinity"}});
    EXPECT_EQ(row.deletedAt(), SqlValue{QString("2025-03-01T08:15:30.250Z")});
    EXPECT_EQ(row.unusableValues(),
              (QList<RemoteRow::UnusableValue>{
                  {"deleted_at", "\"-infinity\"", "stored its updated_at, 2025-03-01T08:15:30.250Z"}}));
    EXPECT_EQ(RemoteRow(QJsonObject{{"deleted_at", "2025-03-01T08:15:30Z"}}).deletedAt(),
              SqlValue{QString("2025-03-01T08:15:30.000Z")});
    EXPECT_EQ(RemoteRow(QJsonObject{}).deletedAt(), SqlValue{});
}
