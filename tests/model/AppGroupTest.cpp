/*
 * Tests AppGroup's JSON reading and writing and its two notions of sameness. fromJson needs a UUID
 * id, a string name and a bundleIDs array of strings. Dates are read as numbers under
 * SecondsSinceReferenceDate. A missing, null or wrong-typed createdAt or updatedAt falls back to
 * the clock's current time, and an unreadable deletedAt becomes absent. Equality and hashing go by
 * id alone, sameContent compares every field, and toJson writes deletedAt only when it is set.
 */
#include "model/AppGroup.h"

#include "support/FakeClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

#include <unordered_set>

using lirn::AppGroup;
using lirn::JsonDateStrategy;
using lirn::test::ScopedFakeClock;
using lirn::test::utcTime;

namespace {

// The half second shows that the fractional writer keeps milliseconds (".500Z").
const QDateTime kNow = utcTime(2026, 4, 2, 12, 30, 0, 500);

// Malformed text would give an empty object, which then fails the fromJson checks.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A fixed id and fixed dates, so two groups built here differ only in name and any later edits.
AppGroup group(const QString& name)
{
    return AppGroup{QUuid::fromString(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8")),
                    name,
                    {"discord"},
                    kNow,
                    kNow,
                    std::nullopt};
}

} // namespace

// The legacy "focusAppGroups" array is read with dates as seconds since 2001.
TEST(AppGroup, ReadsDatesTolerantly)
{
    // Pins the clock at kNow, so the fallback dates can be compared exactly.
    ScopedFakeClock clock(kNow);
    const auto dates = JsonDateStrategy::SecondsSinceReferenceDate;
    const QDateTime stored = utcTime(2026, 1, 1, 8);
    const double storedSeconds = 788947200.0; // 2026-01-01T08:00:00Z
    struct Case
    {
        const char* name;
        QJsonObject object;
        QDateTime createdAt;
        QDateTime updatedAt;
        std::optional<QDateTime> deletedAt;
    };
    const QJsonObject base = object(R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","name":"Social",
        "bundleIDs":["org.telegram.desktop","discord"]})");
    // Copies base and adds or overrides the given keys.
    const auto plus = [&base](std::initializer_list<std::pair<const char*, QJsonValue>> extra) {
        QJsonObject result = base;
        for (const auto& [key, value] : extra) {
            result.insert(QString::fromLatin1(key), value);
        }
        return result;
    };
    // An ISO string where a number is expected is not read under this strategy: createdAt falls
    // back to kNow while the numeric updatedAt is read. A boolean deletedAt does not make the
    // group unreadable.
    const Case cases[] = {
        {"no dates", base, kNow, kNow, std::nullopt},
        {"all dates",
         plus({{"createdAt", storedSeconds}, {"updatedAt", storedSeconds}, {"deletedAt", storedSeconds}}),
         stored, stored, stored},
        {"text where a number is expected",
         plus({{"createdAt", "2026-01-01T08:00:00Z"}, {"updatedAt", storedSeconds}}), kNow, stored,
         std::nullopt},
        {"nulls",
         plus({{"createdAt", QJsonValue::Null},
               {"updatedAt", QJsonValue::Null},
               {"deletedAt", QJsonValue::Null}}),
         kNow, kNow, std::nullopt},
        {"unreadable deletion", plus({{"deletedAt", true}}), kNow, kNow, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = AppGroup::fromJson(c.object, dates);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->name, "Social") << c.name;
        EXPECT_EQ(read->bundleIDs, QStringList({"org.telegram.desktop", "discord"})) << c.name;
        EXPECT_EQ(read->createdAt, c.createdAt) << c.name;
        EXPECT_EQ(read->updatedAt, c.updatedAt) << c.name;
        EXPECT_EQ(read->deletedAt, c.deletedAt) << c.name;
    }
}

// An empty bundleIDs array is accepted. A missing array, a non-array or an array of numbers
// rejects the group, and so does a missing or non-string name or a missing or non-UUID id.
TEST(AppGroup, RequiresIdNameAndIdentifiers)
{
    const auto dates = JsonDateStrategy::SecondsSinceReferenceDate;
    struct Case
    {
        const char* json;
        bool reads;
    };
    const Case cases[] = {
        {R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","name":"A","bundleIDs":[]})", true},
        {R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","name":"A"})", false},
        {R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","name":"A","bundleIDs":[1]})", false},
        {R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","name":"A","bundleIDs":"discord"})", false},
        {R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","bundleIDs":[]})", false},
        {R"({"id":"6BA7B810-9DAD-11D1-80B4-00C04FD430C8","name":7,"bundleIDs":[]})", false},
        {R"({"name":"A","bundleIDs":[]})", false},
        {R"({"id":"group-1","name":"A","bundleIDs":[]})", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppGroup::fromJson(object(c.json), dates).has_value(), c.reads) << c.json;
    }
    EXPECT_TRUE(AppGroup::fromJson(object(cases[0].json), dates)->bundleIDs.isEmpty());
}

// renamed differs only in name, so it is == to social but not sameContent. QSet and
// std::unordered_set both collapse groups that share an id.
TEST(AppGroup, EqualByIdSameContentByEveryField)
{
    const AppGroup social = group("Social");
    const AppGroup renamed = group("Chat");
    EXPECT_EQ(social, renamed);
    EXPECT_FALSE(social.sameContent(renamed));
    EXPECT_TRUE(social.sameContent(group("Social")));

    AppGroup moved = social;
    moved.bundleIDs = {"slack", "discord"};
    EXPECT_FALSE(social.sameContent(moved));
    moved = social;
    moved.deletedAt = kNow;
    EXPECT_FALSE(social.sameContent(moved));

    AppGroup other = social;
    other.id = QUuid::createUuid();
    EXPECT_NE(social, other);

    EXPECT_EQ((QSet<AppGroup>{social, renamed}).size(), 1);
    EXPECT_EQ((QSet<AppGroup>{social, renamed, other}).size(), 2);
    EXPECT_EQ((std::unordered_set<AppGroup>{social, renamed, other}).size(), 2u);
}

// QJsonObject::keys() is sorted, so the list below is alphabetical and has no deletedAt.
TEST(AppGroup, WritesDeletedAtOnlyWhenPresent)
{
    const auto dates = JsonDateStrategy::Iso8601Fractional;
    QJsonObject written = group("Social").toJson(dates);
    EXPECT_EQ(written.keys(), QStringList({"bundleIDs", "createdAt", "id", "name", "updatedAt"}));
    EXPECT_EQ(written.value("bundleIDs").toArray(), QJsonArray({"discord"}));
    AppGroup deleted = group("Social");
    deleted.deletedAt = kNow;
    EXPECT_EQ(deleted.toJson(dates).value("deletedAt"), "2026-04-02T12:30:00.500Z");
}
