// JSON forms of every record: round trips, the keys written, and what fails a read.
#include "model/AppGroup.h"
#include "model/AppTask.h"
#include "model/FocusSession.h"
#include "model/FocusSessionPreset.h"
#include "model/Goal.h"
#include "model/Habit.h"
#include "model/HabitCompletion.h"

#include "support/FakeClock.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <concepts>
#include <functional>

using namespace lirn;
using lirn::test::utcTime;

namespace {

// The date encodings every round trip is run under.
constexpr JsonDateStrategy kStrategies[] = {
    JsonDateStrategy::SecondsSinceReferenceDate,
    JsonDateStrategy::Iso8601,
    JsonDateStrategy::Iso8601Fractional,
};

// Deterministic UUIDs that differ only in their first field; uuid(1) renders as
// 00000001-1234-5678-9ABC-DEF012345678, as the text test expects.
QUuid uuid(int n)
{
    return QUuid(uint(n), 0x1234, 0x5678, 0x9a, 0xbc, 0xde, 0xf0, 0x12, 0x34, 0x56, 0x78);
}

// Whole seconds, so that every date strategy keeps them exactly.
QDateTime instant(int day, int hour = 9)
{
    // Only the day and hour vary; minutes and seconds stay at :15:30 UTC, so instant(6, 11)
    // differs from instant(6) by two hours.
    return utcTime(2026, 3, day, hour, 15, 30);
}

// Sets every field, optional ones included, so its JSON carries every key. The positional
// initializers must follow AppTask's member order.
AppTask fullTask()
{
    return AppTask{uuid(1),    "Write report", true,       AppTask::Priority::high,
                   instant(2), "work",         uuid(2),    uuid(3),
                   uuid(4),    instant(1),     instant(3), instant(4),
                   -7};
}

// Unlisted fields keep their defaults; the key test expects this record to write exactly the
// required keys.
AppTask minimalTask()
{
    return AppTask{
        .id = uuid(1), .title = "t", .createdAt = instant(1), .updatedAt = instant(1), .sortOrder = 0};
}

Goal fullGoal()
{
    // Every field is set, so toJson writes all required and optional goal keys.
    return Goal{uuid(5), "Run a marathon", "42 km",         "#FF9500",  instant(20), true, instant(19),
                3,       instant(1),       instant(19, 10), instant(21)};
}

Goal minimalGoal()
{
    return Goal{
        .id = uuid(5), .title = "g", .color = "#007AFF", .createdAt = instant(1), .updatedAt = instant(1)};
}

Habit fullHabit()
{
    // Full habit: all optional fields are set, including userId, which the equality test later
    // clears.
    return Habit{uuid(6),    "Read",     "20 pages", HabitColor::teal, 1800,   5, true, 2,
                 instant(1), instant(2), true,       instant(3),       uuid(7)};
}

Habit minimalHabit()
{
    // Only the fields the habit record requires; the rest keep defaults and must write no optional
    // key.
    return Habit{.id = uuid(6),
                 .name = "h",
                 .color = HabitColor::gray,
                 .targetFocusSeconds = 1800,
                 .weeklyFrequencyGoal = 7,
                 .createdAt = instant(1),
                 .updatedAt = instant(1)};
}

HabitCompletion fullCompletion()
{
    // Full completion with the focusAuto source, which must serialize as "focus_auto".
    return HabitCompletion{uuid(8),     uuid(6),        instant(4),
                           "felt good", true,           CompletionSource::focusAuto,
                           uuid(9),     instant(4, 10), instant(5)};
}

HabitCompletion minimalCompletion()
{
    return HabitCompletion{.id = uuid(8),
                           .habitId = uuid(6),
                           .completedAt = instant(4),
                           .completionSource = CompletionSource::manual,
                           .updatedAt = instant(4)};
}

// Two events cover both missing metadata and a string-to-string metadata map. The fractional
// duration and paused time check that these numbers are kept as doubles.
FocusSession fullSession()
{
    return FocusSession{
        uuid(10),
        "Deep work",
        instant(6),
        instant(6, 11),
        5400.5,
        true,
        instant(6, 10),
        120.25,
        {FocusSessionEvent{uuid(11), instant(6), FocusSessionEvent::EventType::sessionStarted, std::nullopt},
         FocusSessionEvent{uuid(12), instant(6, 10), FocusSessionEvent::EventType::distractingAppOpened,
                           FocusSessionEvent::Metadata{{"app", "Mail"}}}},
        42,
        uuid(6),
        instant(6, 11),
        instant(7)};
}

FocusSession minimalSession()
{
    return FocusSession{.id = uuid(10), .title = "s", .startTime = instant(6), .updatedAt = instant(6)};
}

FocusSessionPreset fullPreset()
{
    return FocusSessionPreset{uuid(13), "Email", 4, instant(1), instant(2), instant(3)};
}

FocusSessionPreset minimalPreset()
{
    return FocusSessionPreset{.id = uuid(13), .name = "p", .createdAt = instant(1), .updatedAt = instant(1)};
}

AppGroup fullGroup()
{
    // Not among the strict codecs, so it is round-tripped separately and compared with
    // sameContent.
    return AppGroup{uuid(14),   "Social",   {"org.telegram.desktop", "discord"},
                    instant(1), instant(2), instant(3)};
}

// One record type seen through its JSON form.
struct Codec
{
    const char* name;
    // Keys every toJson must write and fromJson must demand; optionalKeys are written only when
    // set.
    QStringList requiredKeys;
    QStringList optionalKeys;
    // Encoders for the full and minimal fixtures under a given date strategy.
    std::function<QJsonObject(JsonDateStrategy)> full;
    std::function<QJsonObject(JsonDateStrategy)> minimal;
    // True when fromJson accepts the object; the parsed record itself is discarded.
    std::function<bool(const QJsonObject&, JsonDateStrategy)> decodes;
    // Decodes full(strategy) and tells whether the record came back unchanged.
    std::function<bool(JsonDateStrategy)> roundTrips;
};

// Binds one record type's fixtures and its static fromJson into type-erased callables, so the
// tests can loop over all record types alike.
template<typename T>
Codec codec(const char* name, QStringList required, QStringList optional, T (*full)(), T (*minimal)())
{
    return Codec{
        name,
        std::move(required),
        std::move(optional),
        [full](JsonDateStrategy dates) { return full().toJson(dates); },
        [minimal](JsonDateStrategy dates) { return minimal().toJson(dates); },
        [](const QJsonObject& object, JsonDateStrategy dates) {
            return T::fromJson(object, dates).has_value();
        },
        [full](JsonDateStrategy dates) {
            const T original = full();
            const std::optional<T> read = T::fromJson(original.toJson(dates), dates);
            // Comparing the re-encoded JSON catches dropped or altered fields even for types
            // without operator==.
            if (!read || read->toJson(dates) != original.toJson(dates)) {
                return false;
            }
            // if constexpr leaves the comparison out for types lacking operator==, so they still
            // compile and rely on the JSON check alone.
            if constexpr (std::equality_comparable<T>) {
                return *read == original;
            }
            return true;
        },
    };
}

// App groups read their dates tolerantly and are tested on their own below.
const std::vector<Codec>& strictCodecs()
{
    // Built once on first use. The key lists here are what the key tests compare each record's
    // JSON against.
    static const std::vector<Codec> codecs = {
        codec<AppTask>(
            "task", {"id", "title", "isCompleted", "createdAt", "updatedAt", "sortOrder"},
            {"priority", "dueDate", "projectTag", "goalId", "focusSessionId", "userId", "deletedAt"},
            fullTask, minimalTask),
        codec<Goal>("goal", {"id", "title", "color", "isCompleted", "sortOrder", "createdAt", "updatedAt"},
                    {"description", "dueDate", "completedAt", "deletedAt"}, fullGoal, minimalGoal),
        codec<Habit>("habit",
                     {"id", "name", "color", "targetFocusSeconds", "weeklyFrequencyGoal",
                      "autoCompleteFromFocus", "sortOrder", "createdAt", "updatedAt", "isArchived"},
                     {"description", "deletedAt", "userId"}, fullHabit, minimalHabit),
        codec<HabitCompletion>(
            "completion", {"id", "habitId", "completedAt", "isAutomatic", "completionSource", "updatedAt"},
            {"note", "focusSessionId", "deletedAt"}, fullCompletion, minimalCompletion),
        codec<FocusSession>("session",
                            {"id", "title", "startTime", "duration", "isPaused", "totalPausedTime", "events",
                             "distractionTimeSeconds", "updatedAt"},
                            {"endTime", "pausedAt", "habitId", "deletedAt"}, fullSession, minimalSession),
        codec<FocusSessionPreset>("preset", {"id", "name", "sortOrder", "createdAt", "updatedAt"},
                                  {"deletedAt"}, fullPreset, minimalPreset),
    };
    return codecs;
}

QStringList sortedKeys(const QJsonObject& object)
{
    // Sorted so it can be compared with a sorted copy of a codec's key lists.
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// A value of a kind the key never holds.
QJsonValue wrongKind(const QJsonValue& value)
{
    // Booleans become the string "true" and every other value becomes a boolean, so the
    // replacement always has a different JSON type.
    return value.isBool() ? QJsonValue(QStringLiteral("true")) : QJsonValue(true);
}

// Takes the object by value, so the fixture stays untouched and each case gets its own copy.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value)
{
    object.insert(key, value);
    return object;
}

QJsonObject without(QJsonObject object, const QString& key)
{
    object.remove(key);
    return object;
}

} // namespace

// Each strict codec must round-trip under all three strategies; AppGroup is checked with
// sameContent instead of equality.
TEST(RecordJson, RoundTripsUnderEveryDateStrategy)
{
    for (const Codec& c : strictCodecs()) {
        for (const JsonDateStrategy dates : kStrategies) {
            EXPECT_TRUE(c.roundTrips(dates)) << c.name << " strategy " << int(dates);
        }
    }
    for (const JsonDateStrategy dates : kStrategies) {
        const auto group = AppGroup::fromJson(fullGroup().toJson(dates), dates);
        ASSERT_TRUE(group);
        EXPECT_TRUE(group->sameContent(fullGroup())) << "strategy " << int(dates);
    }
}

// The minimal record must write exactly the required keys, the full one exactly required plus
// optional, and the minimal JSON must still decode.
TEST(RecordJson, WritesOptionalKeysOnlyWhenPresent)
{
    for (const Codec& c : strictCodecs()) {
        QStringList required = c.requiredKeys;
        required.sort();
        QStringList all = c.requiredKeys + c.optionalKeys;
        all.sort();
        EXPECT_EQ(sortedKeys(c.minimal(JsonDateStrategy::Iso8601)), required) << c.name;
        EXPECT_EQ(sortedKeys(c.full(JsonDateStrategy::Iso8601)), all) << c.name;
        EXPECT_TRUE(c.decodes(c.minimal(JsonDateStrategy::Iso8601), JsonDateStrategy::Iso8601)) << c.name;
    }
}

// For each required key, removing it, setting it to null or giving it the wrong JSON type must
// each make fromJson fail.
TEST(RecordJson, MissingOrMistypedRequiredKeysFail)
{
    const auto dates = JsonDateStrategy::SecondsSinceReferenceDate;
    for (const Codec& c : strictCodecs()) {
        const QJsonObject full = c.full(dates);
        for (const QString& key : c.requiredKeys) {
            EXPECT_FALSE(c.decodes(without(full, key), dates)) << c.name << " without " << key.toStdString();
            EXPECT_FALSE(c.decodes(with(full, key, QJsonValue::Null), dates))
                << c.name << " null " << key.toStdString();
            EXPECT_FALSE(c.decodes(with(full, key, wrongKind(full.value(key))), dates))
                << c.name << " mistyped " << key.toStdString();
        }
    }
}

// Unlike required keys, an optional key may be absent or null and still decode, but a wrong type
// still fails.
TEST(RecordJson, OptionalKeysMayBeMissingOrNullButNotMistyped)
{
    const auto dates = JsonDateStrategy::SecondsSinceReferenceDate;
    for (const Codec& c : strictCodecs()) {
        const QJsonObject full = c.full(dates);
        for (const QString& key : c.optionalKeys) {
            EXPECT_TRUE(c.decodes(without(full, key), dates)) << c.name << " without " << key.toStdString();
            EXPECT_TRUE(c.decodes(with(full, key, QJsonValue::Null), dates))
                << c.name << " null " << key.toStdString();
            EXPECT_FALSE(c.decodes(with(full, key, wrongKind(full.value(key))), dates))
                << c.name << " mistyped " << key.toStdString();
        }
    }
}

// Each case uses a value whose JSON type is valid for the field but whose value the field does not
// accept, and every one must fail to decode.
TEST(RecordJson, ValuesOutsideTheirDomainFail)
{
    const auto dates = JsonDateStrategy::Iso8601;
    struct Case
    {
        const char* name;
        bool decodes;
    };
    const QJsonObject task = fullTask().toJson(dates);
    const QJsonObject habit = fullHabit().toJson(dates);
    const QJsonObject completion = fullCompletion().toJson(dates);
    const QJsonObject session = fullSession().toJson(dates);
    // A well-formed event whose type string is not an accepted name; it is used as the
    // unknown-type case.
    const QJsonObject badEvent{{"id", "6BA7B810-9DAD-11D1-80B4-00C04FD430C8"},
                               {"timestamp", "2026-03-06T09:15:30Z"},
                               {"type", "session_start"}};
    // The same event with an accepted type, so the only fault in its case is the number inside the
    // metadata.
    const QJsonObject numberMetadata = with(badEvent, "type", "task_completed");
    // Raw enumeration values are exact and case-sensitive (High, Red and grey fail).
    // completionSource wants focus_auto, not the C++ name. Under Iso8601, a date with fractional
    // seconds or a numeric date fails.
    const Case cases[] = {
        {"priority urgent", AppTask::fromJson(with(task, "priority", "urgent"), dates).has_value()},
        {"priority High", AppTask::fromJson(with(task, "priority", "High"), dates).has_value()},
        {"colour Red", Habit::fromJson(with(habit, "color", "Red"), dates).has_value()},
        {"colour grey", Habit::fromJson(with(habit, "color", "grey"), dates).has_value()},
        {"source focusAuto",
         HabitCompletion::fromJson(with(completion, "completionSource", "focusAuto"), dates).has_value()},
        {"source empty",
         HabitCompletion::fromJson(with(completion, "completionSource", ""), dates).has_value()},
        {"unknown event type",
         FocusSession::fromJson(with(session, "events", QJsonArray{badEvent}), dates).has_value()},
        {"event that is not an object",
         FocusSession::fromJson(with(session, "events", QJsonArray{1}), dates).has_value()},
        {"metadata with a number",
         FocusSession::fromJson(
             with(session, "events", QJsonArray{with(numberMetadata, "metadata", QJsonObject{{"title", 3}})}),
             dates)
             .has_value()},
        {"id not a UUID", AppTask::fromJson(with(task, "id", "1234"), dates).has_value()},
        {"sortOrder with a fraction", AppTask::fromJson(with(task, "sortOrder", 1.5), dates).has_value()},
        {"date with fraction under whole seconds",
         AppTask::fromJson(with(task, "createdAt", "2026-03-01T09:15:30.250Z"), dates).has_value()},
        {"date as a number under ISO", AppTask::fromJson(with(task, "createdAt", 1.0), dates).has_value()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.decodes) << c.name;
    }
}

// fromJson fills the optional error string. With completionSource removed, the message names that
// key in quotes.
TEST(RecordJson, ReportsTheFirstFailure)
{
    QJsonObject object = fullCompletion().toJson(JsonDateStrategy::Iso8601);
    object.remove("completionSource");
    QString error;
    EXPECT_FALSE(HabitCompletion::fromJson(object, JsonDateStrategy::Iso8601, &error));
    EXPECT_EQ(error, "missing key \"completionSource\"");
}

// Enumerations are written as raw strings and ids as upper-case UUID text without braces.
// Iso8601Fractional dates get three fractional digits, and durations stay plain numbers.
TEST(RecordJson, WritesEnumerationsAndIdsAsText)
{
    const QJsonObject task = fullTask().toJson(JsonDateStrategy::Iso8601Fractional);
    EXPECT_EQ(task.value("priority"), "high");
    EXPECT_EQ(task.value("id"), "00000001-1234-5678-9ABC-DEF012345678");
    EXPECT_EQ(task.value("dueDate"), "2026-03-02T09:15:30.000Z");
    EXPECT_EQ(fullHabit().toJson(JsonDateStrategy::Iso8601).value("color"), "teal");
    EXPECT_EQ(fullCompletion().toJson(JsonDateStrategy::Iso8601).value("completionSource"), "focus_auto");
    EXPECT_EQ(fullSession().toJson(JsonDateStrategy::Iso8601).value("duration"), 5400.5);
}

// The all*() lists must follow declaration order, and each colour's raw value must map back to the
// same colour.
TEST(Enumerations, RawValuesInDeclarationOrder)
{
    QStringList priorities;
    for (const auto priority : allPriorities()) {
        priorities << rawValue(priority);
    }
    EXPECT_EQ(priorities, QStringList({"low", "medium", "high"}));

    QStringList colours;
    for (const auto colour : allHabitColors()) {
        colours << rawValue(colour);
        EXPECT_EQ(habitColorFromRaw(rawValue(colour)), colour);
    }
    EXPECT_EQ(colours, QStringList({"red", "orange", "yellow", "green", "teal", "cyan", "blue", "indigo",
                                    "purple", "pink", "brown", "gray"}));

    QStringList sources;
    for (const auto source : allCompletionSources()) {
        sources << rawValue(source);
    }
    EXPECT_EQ(sources, QStringList({"manual", "focus_auto"}));
}

// Raw lookups accept only the exact raw text; other casing, the C++ name or an empty string gives
// no value.
TEST(Enumerations, FromRawAcceptsExactlyTheRawValues)
{
    EXPECT_EQ(priorityFromRaw(u"medium"), AppTask::Priority::medium);
    EXPECT_FALSE(priorityFromRaw(u"Medium"));
    EXPECT_FALSE(priorityFromRaw(u""));
    EXPECT_EQ(habitColorFromRaw(u"red"), HabitColor::red);
    EXPECT_EQ(habitColorFromRaw(u"gray"), HabitColor::gray);
    EXPECT_FALSE(habitColorFromRaw(u"Red"));
    EXPECT_FALSE(habitColorFromRaw(u"grey"));
    EXPECT_EQ(completionSourceFromRaw(u"focus_auto"), CompletionSource::focusAuto);
    EXPECT_EQ(completionSourceFromRaw(u"manual"), CompletionSource::manual);
    EXPECT_FALSE(completionSourceFromRaw(u"focusAuto"));
}

// Every colour needs different dark and light shades, full opacity, and a pair shared with no
// earlier colour.
TEST(HabitColor, EachColourAdaptsToTheAppearance)
{
    QList<AdaptiveColor> seen;
    for (const auto habitColor : allHabitColors()) {
        const AdaptiveColor c = color(habitColor);
        EXPECT_NE(c.dark, c.light) << rawValue(habitColor).toStdString();
        EXPECT_EQ(c.dark.a, 1.0);
        EXPECT_EQ(c.light.a, 1.0);
        EXPECT_FALSE(seen.contains(c)) << rawValue(habitColor).toStdString();
        seen << c;
    }
    // The platform's system blue and red.
    EXPECT_EQ(color(HabitColor::blue).light, (Rgba{0.0, 122 / 255.0, 1.0, 1.0}));
    EXPECT_EQ(color(HabitColor::red).dark, (Rgba{1.0, 69 / 255.0, 58 / 255.0, 1.0}));
}

// Changing any one field, including clearing an optional one, must break equality.
TEST(Records, EqualityLooksAtEveryField)
{
    AppTask task = fullTask();
    EXPECT_EQ(task, fullTask());
    task.sortOrder = 8;
    EXPECT_NE(task, fullTask());
    Habit habit = fullHabit();
    habit.userId.reset();
    EXPECT_NE(habit, fullHabit());
    HabitCompletion completion = fullCompletion();
    completion.note = "other";
    EXPECT_NE(completion, fullCompletion());
    Goal goal = fullGoal();
    goal.color = "#007AFF";
    EXPECT_NE(goal, fullGoal());
}
