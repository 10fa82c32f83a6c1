// The table interface over HTTP: the pushed row form of every table, ownership, last writer wins
// on the server, PostgREST's errors, the one-completion-per-day conflict, paging and the row cap.
#include "BackendTestClient.h"
#include "support/TestBackend.h"

#include "core/IsoDate.h"
#include "core/UuidText.h"

#include <QJsonDocument>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

using namespace lirn::test;
using lirn::IsoDate;
using lirn::UuidText;

namespace {

QString newId()
{
    return UuidText::format(UuidText::create());
}

QString instant(int minute, int millisecond = 0)
{
    return QStringLiteral("2025-03-01T08:%1:30.%2Z")
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(millisecond, 3, 10, QLatin1Char('0'));
}

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QJsonObject task(const BackendUser& owner, const QString& id, const QString& title, const QString& updatedAt)
{
    return {{"id", id},
            {"title", title},
            {"is_completed", 0},
            {"priority", "high"},
            {"due_date", QJsonValue::Null},
            {"project_tag", QJsonValue::Null},
            {"created_at", instant(0)},
            {"updated_at", updatedAt},
            {"deleted_at", QJsonValue::Null},
            {"goal_id", QJsonValue::Null},
            {"focus_session_id", QJsonValue::Null},
            {"sort_order", 0},
            {"user_id", owner.id.toUpper()}};
}

QJsonObject completion(const BackendUser& owner, const QString& habitId, const QString& day,
                       const QJsonValue& deletedAt = QJsonValue::Null)
{
    return {{"id", newId()},
            {"habit_id", habitId},
            {"completed_at", instant(5)},
            {"date", day},
            {"note", QJsonValue::Null},
            {"is_automatic", 0},
            {"focus_session_id", QJsonValue::Null},
            {"updated_at", instant(5)},
            {"deleted_at", deletedAt},
            {"completion_source", "manual"},
            {"user_id", owner.id.toUpper()}};
}

QJsonObject fetchOne(const BackendUser& user, const QString& table, const QString& id)
{
    const QJsonArray found =
        BackendTestClient::rows(BackendTestClient::fetch(user, table, "select=*&id=eq." + id));
    return found.size() == 1 ? found.first().toObject() : QJsonObject();
}

// The app sends instants with milliseconds and Z; PostgreSQL answers them in its own form.
void expectSameValue(const QString& key, const QJsonValue& sent, const QJsonValue& stored)
{
    if (sent.isString() && IsoDate::parse(sent.toString())) {
        EXPECT_EQ(IsoDate::parse(stored.toString(), IsoDate::Fraction::Optional),
                  IsoDate::parse(sent.toString()))
            << qPrintable(key) << ": " << qPrintable(stored.toString());
    } else if (sent.isString() && UuidText::parse(sent.toString())) {
        EXPECT_EQ(stored.toString().toUpper(), sent.toString()) << qPrintable(key);
    } else {
        EXPECT_EQ(stored, sent) << qPrintable(key);
    }
}

struct PushedRow
{
    const char* table;
    QJsonObject row; // every key the app pushes for the table, but user_id
};

QList<PushedRow> pushedRows()
{
    return {
        {"tasks",
         {{"id", newId()},
          {"title", "Write report"},
          {"is_completed", 1},
          {"priority", "medium"},
          {"due_date", instant(30, 250)},
          {"project_tag", "work"},
          {"created_at", instant(1, 1)},
          {"updated_at", instant(2, 2)},
          {"deleted_at", QJsonValue::Null},
          {"goal_id", newId()},
          {"focus_session_id", newId()},
          {"sort_order", 3}}},
        {"goals",
         {{"id", newId()},
          {"title", "Run a marathon"},
          {"description", "Autumn"},
          {"color", "#FF9500"},
          {"due_date", "2025-10-12"},
          {"is_completed", 0},
          {"created_at", instant(1)},
          {"updated_at", instant(2)},
          {"deleted_at", QJsonValue::Null},
          {"completed_at", QJsonValue::Null},
          {"sort_order", 1}}},
        {"habits",
         {{"id", newId()},
          {"name", "Read"},
          {"description", QJsonValue::Null},
          {"color", "teal"},
          {"target_focus_seconds", 1800},
          {"weekly_frequency_goal", 5},
          {"created_at", instant(1)},
          {"updated_at", instant(2)},
          {"is_archived", 0},
          {"deleted_at", instant(3, 999)},
          {"auto_complete_from_focus", 1},
          {"daily_time_goal_minutes", 30},
          {"sort_order", 2}}},
        {"habit_completions",
         {{"id", newId()},
          {"habit_id", newId()},
          {"completed_at", instant(4)},
          {"date", "2025-03-01"},
          {"note", "felt good"},
          {"is_automatic", 1},
          {"focus_session_id", newId()},
          {"updated_at", instant(4)},
          {"deleted_at", QJsonValue::Null},
          {"completion_source", "focus_auto"}}},
        {"focus_sessions",
         {{"id", newId()},
          {"title", "Deep work"},
          {"start_time", instant(10)},
          {"end_time", instant(40, 500)},
          {"duration", 1800.5},
          {"is_paused", 0},
          {"paused_at", QJsonValue::Null},
          {"total_paused_time", 12.25},
          {"events", R"([{"id":"A","timestamp":"2025-03-01T08:10:30Z","type":"session_started"}])"},
          {"distraction_time_seconds", 0},
          {"habit_id", QJsonValue::Null},
          {"created_at", instant(10)},
          {"updated_at", instant(40, 500)},
          {"deleted_at", QJsonValue::Null}}},
        {"app_groups",
         {{"id", newId()},
          {"name", "Social"},
          {"bundle_ids", R"(["org.example.chat","firefox"])"},
          {"created_at", instant(1)},
          {"updated_at", instant(2)},
          {"deleted_at", QJsonValue::Null}}},
        {"focus_session_presets",
         {{"id", newId()},
          {"name", "Email"},
          {"sort_order", 4},
          {"created_at", instant(1)},
          {"updated_at", instant(2)},
          {"deleted_at", QJsonValue::Null}}},
    };
}

class RestTableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_alice = BackendTestClient::newUser();
        s_bob = BackendTestClient::newUser();
    }

    static inline BackendUser s_alice;
    static inline BackendUser s_bob;
};

} // namespace

TEST_F(RestTableTest, EveryTableTakesThePushedRowAndAnswersItWithOwnerAndServerTime)
{
    for (PushedRow pushed : pushedRows()) {
        SCOPED_TRACE(pushed.table);
        pushed.row.insert("user_id", s_alice.id.toUpper());
        const BlockingHttp::Response created = BackendTestClient::upsert(s_alice, pushed.table, {pushed.row});
        ASSERT_EQ(created.status, 201) << created.body.constData();
        EXPECT_TRUE(created.body.isEmpty()) << "return=minimal answers no body";

        const QJsonObject stored = fetchOne(s_alice, pushed.table, pushed.row.value("id").toString());
        QStringList expectedKeys = pushed.row.keys();
        expectedKeys.append("server_updated_at");
        expectedKeys.sort();
        EXPECT_EQ(stored.keys(), expectedKeys);
        for (auto it = pushed.row.constBegin(); it != pushed.row.constEnd(); ++it) {
            expectSameValue(it.key(), it.value(), stored.value(it.key()));
        }
        EXPECT_TRUE(
            IsoDate::parse(stored.value("server_updated_at").toString(), IsoDate::Fraction::Optional));
    }
}

TEST_F(RestTableTest, UsersNeitherSeeNorOverwriteEachOthersRows)
{
    const QString id = newId();
    ASSERT_EQ(BackendTestClient::upsert(s_alice, "tasks", {task(s_alice, id, "Alice's", instant(10))}).status,
              201);

    EXPECT_TRUE(
        BackendTestClient::rows(BackendTestClient::fetch(s_bob, "tasks", "select=*&id=eq." + id)).isEmpty());

    // Bob claims Alice's id, newer and as his own: refused, never turned into an overwrite.
    const BlockingHttp::Response takeover =
        BackendTestClient::upsert(s_bob, "tasks", {task(s_bob, id, "Bob's", instant(20))});
    EXPECT_EQ(takeover.status, 403) << takeover.body.constData();
    EXPECT_EQ(takeover.json().object().value("code").toString(), "42501");
    // Writing a row in Alice's name is refused too.
    EXPECT_EQ(
        BackendTestClient::upsert(s_bob, "tasks", {task(s_alice, newId(), "forged", instant(20))}).status,
        403);

    EXPECT_EQ(fetchOne(s_alice, "tasks", id).value("title").toString(), "Alice's");
    for (const QJsonValue& row :
         BackendTestClient::rows(BackendTestClient::fetch(s_bob, "tasks", "select=*"))) {
        EXPECT_EQ(row.toObject().value("user_id").toString(), s_bob.id);
    }
}

TEST_F(RestTableTest, AnOlderEditArrivingLateLeavesTheNewerRow)
{
    const QString id = newId();
    ASSERT_EQ(
        BackendTestClient::upsert(s_alice, "tasks", {task(s_alice, id, "newer", instant(30, 500))}).status,
        201);
    const QJsonObject before = fetchOne(s_alice, "tasks", id);

    EXPECT_EQ(
        BackendTestClient::upsert(s_alice, "tasks", {task(s_alice, id, "older", instant(30, 499))}).status,
        201);
    const QJsonObject kept = fetchOne(s_alice, "tasks", id);
    EXPECT_EQ(kept.value("title").toString(), "newer");
    EXPECT_EQ(kept.value("server_updated_at"), before.value("server_updated_at")) << "nothing was written";

    EXPECT_EQ(BackendTestClient::upsert(s_alice, "tasks", {task(s_alice, id, "newest", instant(31))}).status,
              201);
    const QJsonObject replaced = fetchOne(s_alice, "tasks", id);
    EXPECT_EQ(replaced.value("title").toString(), "newest");
    EXPECT_GT(IsoDate::parse(replaced.value("server_updated_at").toString(), IsoDate::Fraction::Optional),
              IsoDate::parse(before.value("server_updated_at").toString(), IsoDate::Fraction::Optional));
}

TEST_F(RestTableTest, ASecondActiveCompletionOfTheDayIsAConflict)
{
    const QString habit = newId();
    ASSERT_EQ(
        BackendTestClient::upsert(s_alice, "habit_completions", {completion(s_alice, habit, "2025-03-02")})
            .status,
        201);

    const BlockingHttp::Response conflict =
        BackendTestClient::upsert(s_alice, "habit_completions", {completion(s_alice, habit, "2025-03-02")});
    EXPECT_EQ(conflict.status, 409);
    const QJsonObject error = conflict.json().object();
    EXPECT_EQ(error.value("code").toString(), "23505");
    EXPECT_TRUE(error.value("message").toString().contains("habit_completions_one_active_per_day"));
    EXPECT_TRUE(error.contains("details"));
    EXPECT_TRUE(error.contains("hint"));

    // Deleted completions, another day or another user's same habit and day do not collide.
    EXPECT_EQ(BackendTestClient::upsert(s_alice, "habit_completions",
                                        {completion(s_alice, habit, "2025-03-02", instant(6))})
                  .status,
              201);
    EXPECT_EQ(
        BackendTestClient::upsert(s_alice, "habit_completions", {completion(s_alice, habit, "2025-03-03")})
            .status,
        201);
    EXPECT_EQ(BackendTestClient::upsert(s_bob, "habit_completions", {completion(s_bob, habit, "2025-03-02")})
                  .status,
              201);
}

TEST_F(RestTableTest, MalformedRequestsGetPostgrestErrors)
{
    struct Case
    {
        const char* what;
        int status;
        const char* code;
        BlockingHttp::Response response;
    };
    QJsonObject extraColumn = task(s_alice, newId(), "x", instant(1));
    extraColumn.insert("colour", "red");
    const Case cases[] = {
        {"unknown filter column", 400, "42703",
         BackendTestClient::fetch(s_alice, "tasks", "select=*&colour=eq.red")},
        {"unknown order column", 400, "42703",
         BackendTestClient::fetch(s_alice, "tasks", "order=colour.asc")},
        {"unknown selected column", 400, "42703",
         BackendTestClient::fetch(s_alice, "tasks", "select=id,colour")},
        {"unknown operator", 400, "PGRST100",
         BackendTestClient::fetch(s_alice, "tasks", "updated_at=like.2025")},
        {"bad limit", 400, "PGRST100", BackendTestClient::fetch(s_alice, "tasks", "limit=ten")},
        {"ill-typed filter value", 400, "22007",
         BackendTestClient::fetch(s_alice, "tasks", "updated_at=gt.March")},
        {"unknown table", 404, "42P01", BackendTestClient::fetch(s_alice, "chores", "select=*")},
        {"unknown pushed column", 400, "PGRST204",
         BackendTestClient::upsert(s_alice, "tasks", {extraColumn})},
        {"keys differ between rows", 400, "PGRST102",
         BackendTestClient::upsert(s_alice, "tasks",
                                   {task(s_alice, newId(), "a", instant(1)), QJsonObject{{"id", newId()}}})},
        {"body is not JSON", 400, "PGRST102",
         BackendTestClient::postRaw("/rest/v1/tasks", "on_conflict=id", "[{\"id\":",
                                    {{"Authorization", "Bearer " + s_alice.accessToken.toUtf8()}})},
        {"ill-typed pushed value", 400, "22P02",
         BackendTestClient::upsert(s_alice, "tasks", {task(s_alice, "not-a-uuid", "x", instant(1))})},
        {"conflict column other than id", 400, "42P10",
         BackendTestClient::postRaw("/rest/v1/tasks", "on_conflict=title", "[]",
                                    {{"Authorization", "Bearer " + s_alice.accessToken.toUtf8()},
                                     {"Prefer", BackendTestClient::kUpsertPrefer}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.response.status, c.status) << c.response.body.constData();
        const QJsonObject error = c.response.json().object();
        EXPECT_EQ(error.value("code").toString(), c.code);
        QStringList keys = error.keys();
        keys.sort();
        EXPECT_EQ(keys, (QStringList{"code", "details", "hint", "message"}));
    }
}

TEST_F(RestTableTest, ValuesThatWouldBreakLaterEditsAreRefused)
{
    QJsonObject session;
    for (const PushedRow& pushed : pushedRows()) {
        if (QByteArrayView(pushed.table) == "focus_sessions") {
            session = pushed.row;
        }
    }
    session.insert("user_id", s_alice.id.toUpper());
    const auto withValue = [](QJsonObject row, const QString& key, const QJsonValue& value) {
        row.insert(key, value);
        return QJsonArray{row};
    };
    const QString id = newId();
    struct Case
    {
        const char* what;
        const char* code;
        BlockingHttp::Response response;
    };
    const Case cases[] = {
        {"an edit time at infinity", "22023",
         BackendTestClient::upsert(s_alice, "tasks", {task(s_alice, id, "x", "infinity")})},
        {"a deletion at minus infinity", "22023",
         BackendTestClient::upsert(
             s_alice, "tasks", withValue(task(s_alice, id, "x", instant(1)), "deleted_at", " -Infinity"))},
        {"a duration that is not a number", "22023",
         BackendTestClient::upsert(s_alice, "focus_sessions", withValue(session, "duration", "NaN"))},
        {"an infinite paused time", "22023",
         BackendTestClient::upsert(s_alice, "focus_sessions",
                                   withValue(session, "total_paused_time", "inf"))},
        {"a NUL inside a filter value", "PGRST100",
         BackendTestClient::fetch(s_alice, "tasks", "select=*&id=eq." + id + "%00x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.response.status, 400) << c.response.body.constData();
        const QJsonObject error = c.response.json().object();
        EXPECT_EQ(error.value("code").toString(), c.code);
        QStringList keys = error.keys();
        keys.sort();
        EXPECT_EQ(keys, (QStringList{"code", "details", "hint", "message"}));
    }
    EXPECT_TRUE(fetchOne(s_alice, "tasks", id).isEmpty()) << "nothing of the refused rows was stored";

    const QJsonObject titled = task(s_alice, id, "Infinity", instant(1));
    ASSERT_EQ(BackendTestClient::upsert(s_alice, "tasks", {titled}).status, 201) << "a text may say it";
    EXPECT_EQ(BackendTestClient::upsert(s_alice, "tasks", {task(s_alice, id, "NaN", instant(2))}).status,
              201);
    EXPECT_EQ(fetchOne(s_alice, "tasks", id).value("title").toString(), "NaN") << "a later edit still lands";
}

TEST_F(RestTableTest, ABodyIsReadRowByRowOnlyWhereItIsJson)
{
    const QByteArray bearer = "Bearer " + s_alice.accessToken.toUtf8();
    const auto post = [&](const QByteArray& body) {
        return BackendTestClient::postRaw(
            "/rest/v1/tasks", "on_conflict=id", body,
            {{"Authorization", bearer}, {"Prefer", BackendTestClient::kUpsertPrefer}});
    };
    const auto rowText = [&](const QString& title) {
        return QJsonDocument(task(s_alice, newId(), title, instant(1))).toJson(QJsonDocument::Compact);
    };
    const QString tricky = R"(a "}]," \ {[ title)";
    const QByteArray row = rowText(tricky);
    EXPECT_EQ(post(" [ " + row + " ,\n" + rowText("b") + " ] \n").status, 201) << "brackets inside strings";
    EXPECT_EQ(post(rowText("one object")).status, 201);
    EXPECT_EQ(post("[]").status, 201);
    EXPECT_EQ(fetchOne(s_alice, "tasks", QJsonDocument::fromJson(row).object().value("id").toString())
                  .value("title")
                  .toString(),
              tricky);
    const QByteArray refused[] = {
        "[" + row + "] x",      "[" + row + ",]",
        "[" + row + " 1]",      "[" + row + ",1]",
        "[" + row + ",[]]",     "[" + row.chopped(1) + "]]",
        "{\"id\":1}{\"id\":2}", "",
    };
    for (const QByteArray& body : refused) {
        const BlockingHttp::Response response = post(body);
        EXPECT_EQ(response.status, 400) << body.constData();
        EXPECT_EQ(response.json().object().value("code").toString(), "PGRST102") << body.constData();
    }
}

TEST_F(RestTableTest, RequestsNeedTheKeyAndAValidToken)
{
    const QUrl url = BackendTestClient::url("/rest/v1/tasks", "select=*");
    const QByteArray key = TestBackend::publishableKey().toUtf8();
    const QByteArray bearer = "Bearer " + s_alice.accessToken.toUtf8();
    QByteArray forged = bearer;
    forged.chop(2);
    forged += forged.endsWith('A') ? "BB" : "AA";
    EXPECT_EQ(BlockingHttp::get(url, {{"Authorization", bearer}}).status, 401) << "no apikey";
    EXPECT_EQ(BlockingHttp::get(url, {{"apikey", "wrong"}, {"Authorization", bearer}}).status, 401)
        << "wrong apikey";
    EXPECT_EQ(BlockingHttp::get(url, {{"apikey", key}}).status, 401) << "no token";
    EXPECT_EQ(BlockingHttp::get(url, {{"apikey", key}, {"Authorization", forged}}).status, 401)
        << "forged signature";
    EXPECT_EQ(BlockingHttp::get(url, {{"apikey", key}, {"Authorization", "Bearer x.y.z"}}).status, 401)
        << "garbage";
    EXPECT_EQ(BlockingHttp::get(url, {{"apikey", key}, {"Authorization", bearer}}).status, 200);
}

TEST_F(RestTableTest, PagesByServerTimeWithLimitAndOffsetUnderTheRowCap)
{
    const BackendUser user = BackendTestClient::newUser();
    QJsonArray presets;
    QSet<QString> ids;
    for (int i = 0; i < 1005; ++i) {
        const QString id = newId();
        ids.insert(id.toLower());
        presets.append(QJsonObject{{"id", id},
                                   {"name", QString::number(i)},
                                   {"sort_order", i},
                                   {"created_at", instant(1)},
                                   {"updated_at", instant(2, i % 1000)},
                                   {"deleted_at", QJsonValue::Null},
                                   {"user_id", user.id}});
    }
    ASSERT_EQ(BackendTestClient::upsert(user, "focus_session_presets", presets).status, 201);

    // The cap truncates silently, whatever limit asks for.
    const BlockingHttp::Response capped =
        BackendTestClient::fetch(user, "focus_session_presets", "select=*&order=updated_at.asc");
    EXPECT_EQ(BackendTestClient::rows(capped).size(), 1000);
    EXPECT_EQ(capped.header("Content-Range"), "0-999/*");
    EXPECT_EQ(BackendTestClient::rows(
                  BackendTestClient::fetch(user, "focus_session_presets", "select=*&limit=2000"))
                  .size(),
              1000);
    const BlockingHttp::Response tail = BackendTestClient::fetch(
        user, "focus_session_presets", "select=*&order=updated_at.asc,id.asc&limit=10&offset=1000");
    EXPECT_EQ(BackendTestClient::rows(tail).size(), 5);
    EXPECT_EQ(tail.header("Content-Range"), "1000-1004/*");

    // The app's pull: everything after the server time it saw last, page by page.
    const QString since = "select=*&server_updated_at=gt." + encoded("2025-01-01T00:00:00.000Z") +
                          "&order=server_updated_at.asc,id.asc&limit=400&offset=";
    QSet<QString> seen;
    QString lastServerTime;
    for (int offset = 0; offset < 1200; offset += 400) {
        const QJsonArray rows = BackendTestClient::rows(
            BackendTestClient::fetch(user, "focus_session_presets", since + QString::number(offset)));
        EXPECT_EQ(rows.size(), std::min(400, 1005 - offset));
        for (const QJsonValue& row : rows) {
            const QString serverTime = row.toObject().value("server_updated_at").toString();
            EXPECT_GE(IsoDate::parse(serverTime, IsoDate::Fraction::Optional),
                      IsoDate::parse(lastServerTime, IsoDate::Fraction::Optional));
            lastServerTime = serverTime;
            seen.insert(row.toObject().value("id").toString());
        }
    }
    EXPECT_EQ(seen, ids);
    EXPECT_TRUE(BackendTestClient::rows(BackendTestClient::fetch(user, "focus_session_presets",
                                                                 "select=*&server_updated_at=gt." +
                                                                     encoded(lastServerTime) + "&limit=400"))
                    .isEmpty());

    const QJsonArray later = BackendTestClient::rows(BackendTestClient::fetch(
        user, "focus_session_presets",
        "select=*&updated_at=gte." + encoded(instant(2, 998)) + "&order=updated_at.asc"));
    EXPECT_EQ(later.size(), 2);
}
