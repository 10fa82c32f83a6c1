/*
 * Checks JsonReader and JsonWriter, which read and write typed values under keys of a JSON object.
 * The reader keeps going after a failure and records only the first one, so callers read every
 * field and then test ok() once or call finish(). Dates go through a JsonDateStrategy shared by
 * writer and reader, and the round-trip test shows which strategy keeps milliseconds.
 */
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include "support/FakeClock.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using lirn::JsonDateStrategy;
using lirn::JsonReader;
using lirn::JsonWriter;
using lirn::test::utcTime;

namespace {

QJsonObject object(const char* json)
{
    // A text that does not parse as an object gives an empty object here rather than stopping the
    // test.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(JsonReader, ReadsRequiredAndOptionalValues)
{
    JsonReader reader(object(R"({"s":"x","b":true,"i":42,"d":1.5,"n":null,
        "u":"6ba7b810-9dad-11d1-80b4-00c04fd430c8","a":["p","q"]})"));
    EXPECT_EQ(reader.string("s"), "x");
    EXPECT_TRUE(reader.boolean("b"));
    EXPECT_EQ(reader.integer("i"), 42);
    EXPECT_DOUBLE_EQ(reader.number("d"), 1.5);
    // number() also accepts an integer value.
    EXPECT_DOUBLE_EQ(reader.number("i"), 42.0);
    // A null value and a missing key both give an empty optional without marking the reader
    // failed, as ok() confirms below.
    EXPECT_FALSE(reader.optionalString("n"));
    EXPECT_FALSE(reader.optionalString("missing"));
    EXPECT_EQ(reader.uuid("u"), QUuid::fromString(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8")));
    EXPECT_EQ(reader.stringArray("a"), QStringList({"p", "q"}));
    EXPECT_TRUE(reader.ok()) << reader.error().toStdString();
}

TEST(JsonReader, FailureTable)
{
    struct Case
    {
        const char* json;
        std::function<void(JsonReader&)> read;
        const char* reason;
    };
    // Each case makes one read that must fail. Optional reads still fail on a value of the wrong
    // kind, and numbers too large for an integer or for any calendar are refused rather than
    // wrapped.
    const Case cases[] = {
        {R"({})", [](JsonReader& r) { r.string("s"); }, "missing key"},
        {R"({"s":null})", [](JsonReader& r) { r.string("s"); }, "null required value"},
        {R"({"s":1})", [](JsonReader& r) { r.string("s"); }, "number for text"},
        {R"({"s":1})", [](JsonReader& r) { r.optionalString("s"); }, "optional of the wrong kind"},
        {R"({"b":1})", [](JsonReader& r) { r.boolean("b"); }, "number for boolean"},
        {R"({"i":1.5})", [](JsonReader& r) { r.integer("i"); }, "fraction for integer"},
        {R"({"i":"1"})", [](JsonReader& r) { r.integer("i"); }, "text for integer"},
        {R"({"i":1e30})", [](JsonReader& r) { r.integer("i"); }, "integer out of range"},
        {R"({"u":"not-a-uuid"})", [](JsonReader& r) { r.uuid("u"); }, "bad UUID"},
        {R"({"a":["x",1]})", [](JsonReader& r) { r.stringArray("a"); }, "mixed array"},
        {R"({"t":"2026-03-01T08:15:30Z"})", [](JsonReader& r) { r.instant("t"); }, "text for number date"},
        {R"({"t":1e300})", [](JsonReader& r) { r.instant("t"); }, "number date beyond any calendar"},
    };
    for (const Case& c : cases) {
        JsonReader reader(object(c.json));
        c.read(reader);
        EXPECT_FALSE(reader.ok()) << c.reason;
        EXPECT_FALSE(reader.error().isEmpty()) << c.reason;
    }
}

TEST(JsonReader, KeepsTheFirstFailure)
{
    JsonReader reader(object(R"({"b":"x"})"));
    reader.string("missing");
    reader.boolean("b");
    // The boolean read of "x" fails as well, but the error text stays the earlier missing-key one.
    EXPECT_EQ(reader.error(), "missing key \"missing\"");
}

TEST(JsonDates, RoundTripEveryStrategy)
{
    const QDateTime instant = utcTime(2026, 3, 1, 8, 15, 30, 250);
    const struct
    {
        JsonDateStrategy strategy;
        QJsonValue written;
    } cases[] = {
        {JsonDateStrategy::SecondsSinceReferenceDate, QJsonValue(794045730.25)},
        {JsonDateStrategy::Iso8601Fractional, QJsonValue("2026-03-01T08:15:30.250Z")},
        {JsonDateStrategy::Iso8601, QJsonValue("2026-03-01T08:15:30Z")},
    };
    for (const auto& c : cases) {
        JsonWriter writer(c.strategy);
        writer.put("t", instant);
        EXPECT_EQ(writer.object().value("t"), c.written);
        JsonReader reader(writer.object(), c.strategy);
        const QDateTime read = reader.instant("t");
        ASSERT_TRUE(reader.ok()) << reader.error().toStdString();
        // Only the whole-seconds Iso8601 strategy loses the 250 ms part, so its read-back is that
        // much earlier.
        EXPECT_EQ(read, c.strategy == JsonDateStrategy::Iso8601 ? instant.addMSecs(-250) : instant);
    }
}

TEST(JsonWriter, WritesOptionalsOnlyWhenPresent)
{
    JsonWriter writer;
    writer.putOptional("absent", std::optional<QString>());
    writer.putOptional("present", std::optional<QString>(QStringLiteral("x")));
    writer.put("id", QUuid::fromString(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8")));
    // 2^40 does not fit in 32 bits; it must come back whole.
    writer.put("big", qint64(1) << 40);
    EXPECT_FALSE(writer.object().contains("absent"));
    EXPECT_EQ(writer.object().value("present").toString(), "x");
    // A QUuid is written upper-case without braces.
    EXPECT_EQ(writer.object().value("id").toString(), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
    EXPECT_EQ(writer.object().value("big").toInteger(), qint64(1) << 40);
}

TEST(JsonReader, ParsesWholeDocumentsOfTheExpectedShape)
{
    EXPECT_TRUE(JsonReader::parseObject("{\"a\":1}"));
    EXPECT_FALSE(JsonReader::parseObject("[1]"));
    // Truncated text fails like text of the wrong shape.
    EXPECT_FALSE(JsonReader::parseObject("{\"a\":"));
    EXPECT_TRUE(JsonReader::parseArray("[]"));
    EXPECT_FALSE(JsonReader::parseArray("{}"));
}

TEST(JsonReader, ReadsUnsignedIntegersAndTextMaps)
{
    JsonReader reader(object(R"({"u":1048576,"m":{"app":"Mail","title":"x"}})"));
    EXPECT_EQ(reader.unsignedInteger("u"), 1048576u);
    const auto map = reader.optionalStringMap("m");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->value("app"), "Mail");
    EXPECT_EQ(map->size(), 2);
    EXPECT_FALSE(reader.optionalStringMap("missing"));
    EXPECT_TRUE(reader.ok()) << reader.error().toStdString();

    JsonReader negative(object(R"({"u":-1})"));
    negative.unsignedInteger("u");
    // A negative value is refused for an unsigned read.
    EXPECT_FALSE(negative.ok());
    JsonReader mixed(object(R"({"m":{"app":1}})"));
    mixed.optionalStringMap("m");
    // Every value in a text map must be text; one number fails the whole map.
    EXPECT_FALSE(mixed.ok());
}

TEST(JsonReader, FinishGivesTheValueOrTheFirstReason)
{
    JsonReader good(object(R"({"s":"x"})"));
    QString error;
    // finish() returns the read value when every read succeeded, and leaves the error text empty.
    EXPECT_EQ(good.finish(good.string("s"), &error), QStringLiteral("x"));
    EXPECT_TRUE(error.isEmpty());

    JsonReader bad(object(R"({})"));
    // On failure it returns an empty optional and copies out the first recorded reason.
    EXPECT_FALSE(bad.finish(bad.string("s"), &error));
    EXPECT_EQ(error, "missing key \"s\"");
}

TEST(JsonWriter, WritesTextMapsAsObjects)
{
    JsonWriter writer;
    writer.put("m", QMap<QString, QString>{{"app", "Mail"}});
    // A QMap is written as a nested JSON object, one key per entry.
    EXPECT_EQ(writer.object().value("m").toObject(), object(R"({"app":"Mail"})"));
}
