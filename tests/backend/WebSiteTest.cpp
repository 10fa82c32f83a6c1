// The web site the local backend stands in for: every page the app opens, and the account page's
// CSV export as a browser meets it (sign-in, cookies, downloads).
#include "BackendTestClient.h"
#include "support/QtPrinters.h"
#include "support/TestBackend.h"

#include "core/UuidText.h"
#include "sync/WebSitePaths.h"

#include <QNetworkCookie>

#include <gtest/gtest.h>

using namespace lirn::test;
using lirn::UuidText;
namespace WebSitePaths = lirn::WebSitePaths;

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Ids are formatted by UuidText, while the CSV checks below compare them lower-cased.
QString freshId()
{
    return UuidText::format(UuidText::create());
}

QUrl pageUrl(const QString& path)
{
    return BackendTestClient::url(path);
}

// The cookie the answer sets under that name, as "name=value"; empty when it sets none.
QByteArray setCookie(const BlockingHttp::Response& response, const QByteArray& name)
{
    // A Set-Cookie that only clears a cookie, with an empty value, counts as not setting it.
    for (const QNetworkCookie& cookie : QNetworkCookie::parseCookies(response.header("Set-Cookie"))) {
        if (cookie.name() == name && !cookie.value().isEmpty()) {
            // Only name and value are kept, so the result can be sent back as it is in a Cookie
            // header.
            return cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        }
    }
    return {};
}

// The account page's sign-in as a browser starts it: the verifier cookie the form sets
// ("name=value") and the callback that the submitted form redirects to.
struct AccountSignIn
{
    QByteArray verifierCookie;
    QUrl callback;
};

AccountSignIn startAccountSignIn(const QString& email)
{
    // EXPECT rather than ASSERT, because gtest fatal assertions can only be used in functions that
    // return void.
    const BlockingHttp::Response form = BlockingHttp::get(pageUrl(WebSitePaths::kAccount));
    EXPECT_EQ(form.status, 200);
    const BlockingHttp::Response submitted = TestBackend::submitSignInForm(
        pageUrl(WebSitePaths::kAccount), form.body, email, BackendTestClient::kPassword);
    EXPECT_EQ(submitted.status, 303) << submitted.body.constData();
    // The verifier comes from the form page, not from the submit. The Location is resolved against
    // the account page, so a relative redirect still gives a full URL.
    return {setCookie(form, "lirn_account_verifier"),
            pageUrl(WebSitePaths::kAccount).resolved(QUrl::fromEncoded(submitted.header("Location")))};
}

// Signs in on the account page as a browser does, the cookies kept between the steps; the
// session cookie the page then holds ("name=value"), or empty when sign-in fails.
QByteArray accountSession(const QString& email)
{
    const AccountSignIn started = startAccountSignIn(email);
    // The callback is sent only the verifier cookie, as the browser that loaded the form would
    // send it.
    const BlockingHttp::Response signedIn =
        BlockingHttp::get(started.callback, {{"Cookie", started.verifierCookie}});
    EXPECT_EQ(signedIn.status, 303) << signedIn.body.constData();
    EXPECT_EQ(signedIn.header("Location"), WebSitePaths::kAccount.toLatin1());
    return setCookie(signedIn, "lirn_account_session");
}

BlockingHttp::Response download(const QString& file, const QByteArray& sessionCookie)
{
    return BlockingHttp::get(pageUrl(WebSitePaths::kAccount + "/" + file),
                             sessionCookie.isEmpty() ? Headers{} : Headers{{"Cookie", sessionCookie}});
}

// Every row of one upsert names the same columns.
QJsonObject taskRow(const QString& id, const QString& title, const QString& createdAt)
{
    // Nullable columns are sent as explicit nulls, and updated_at equals created_at.
    return {{"id", id},
            {"title", title},
            {"priority", QJsonValue::Null},
            {"project_tag", QJsonValue::Null},
            {"sort_order", 0},
            {"created_at", createdAt},
            {"updated_at", createdAt},
            {"deleted_at", QJsonValue::Null}};
}

QJsonObject habitRow(const QString& id, const QString& name, const QJsonValue& description, int sortOrder)
{
    return {{"id", id},
            {"name", name},
            {"description", description},
            {"sort_order", sortOrder},
            {"created_at", "2026-01-01T08:00:00.000Z"},
            {"updated_at", "2026-01-01T08:00:00.000Z"}};
}

void push(const BackendUser& user, const QString& table, const QJsonArray& rows)
{
    const BlockingHttp::Response pushed = BackendTestClient::upsert(user, table, rows);
    // A fatal assertion here returns only from push; the calling test goes on and is marked
    // failed.
    ASSERT_EQ(pushed.status, 201) << pushed.body.constData();
}

} // namespace

TEST(WebSite, EveryPageTheAppOpensAnswersWithAPage)
{
    for (const QString& path : WebSitePaths::all()) {
        const BlockingHttp::Response page = BlockingHttp::get(pageUrl(path));
        EXPECT_EQ(page.status, 200) << qPrintable(path);
        EXPECT_TRUE(page.header("Content-Type").startsWith("text/html")) << qPrintable(path);
        EXPECT_TRUE(page.body.contains("<h1>")) << qPrintable(path);
    }
    // An unknown path must not fall back to a page.
    EXPECT_EQ(BlockingHttp::get(pageUrl("/no-such-page")).status, 404);
}

TEST(AccountExport, EachCsvHoldsExactlyTheSignedInUsersOwnRows)
{
    const BackendUser alice = BackendTestClient::newUser();
    const BackendUser bob = BackendTestClient::newUser();
    const QString plan = freshId(), formula = freshId(), deleted = freshId(), bobsTask = freshId();
    // An empty project_tag and a negative sort_order test that empty text differs from null in the
    // CSV, and that numbers are not treated as formulas.
    QJsonObject formulaTask =
        taskRow(formula, "=HYPERLINK(\"http://example.test\")", "2026-01-02T09:00:00.000Z");
    formulaTask.insert("project_tag", "");
    formulaTask.insert("sort_order", -1);
    QJsonObject deletedTask = taskRow(deleted, "deleted", "2026-01-03T09:00:00.000Z");
    deletedTask.insert("deleted_at", "2026-01-04T09:00:00.000Z");
    QJsonObject planTask = taskRow(plan, "Plan, \"the\" week\nthen rest", "2026-01-01T09:00:00.000Z");
    planTask.insert("priority", "high");
    // Pushed out of creation order; the export lists the plan task, created first, ahead of the
    // formula task.
    push(alice, "tasks", {formulaTask, deletedTask, planTask});
    push(bob, "tasks", {taskRow(bobsTask, "Bob's task", "2026-01-01T09:00:00.000Z")});
    const QString read = freshId(), run = freshId(), bobsHabit = freshId();
    push(alice, "habits",
         {habitRow(run, "Run", QJsonValue::Null, 1), habitRow(read, "Read", "-20 pages", 0)});
    push(bob, "habits", {habitRow(bobsHabit, "Bob's habit", QJsonValue::Null, 0)});

    const QByteArray session = accountSession(alice.email);
    ASSERT_FALSE(session.isEmpty());
    const BlockingHttp::Response page =
        BlockingHttp::get(pageUrl(WebSitePaths::kAccount), {{"Cookie", session}});
    EXPECT_EQ(page.status, 200);
    // The signed-in page links both exports.
    EXPECT_TRUE(page.body.contains("/account/tasks.csv") && page.body.contains("/account/habits.csv"));

    const BlockingHttp::Response tasks = download("tasks.csv", session);
    EXPECT_EQ(tasks.status, 200);
    EXPECT_EQ(tasks.header("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_TRUE(tasks.header("Content-Disposition").startsWith("attachment"));
    // Quotes doubled, the comma and line break quoted, NULL empty and an empty text "", the
    // formula neutralised but the negative number left alone; the deleted row is left out.
    EXPECT_EQ(QString::fromUtf8(tasks.body),
              "id,title,is_completed,priority,due_date,project_tag,goal_id,focus_session_id,sort_order,"
              "created_at,updated_at\r\n" +
                  plan.toLower() +
                  ",\"Plan, \"\"the\"\" week\nthen rest\",0,high,,,,,0,"
                  "2026-01-01 09:00:00+00,2026-01-01 09:00:00+00\r\n" +
                  formula.toLower() +
                  ",\"'=HYPERLINK(\"\"http://example.test\"\")\",0,,,\"\",,,-1,"
                  "2026-01-02 09:00:00+00,2026-01-02 09:00:00+00\r\n");

    const BlockingHttp::Response habits = download("habits.csv", session);
    EXPECT_EQ(habits.status, 200);
    // The description "-20 pages" gets a leading apostrophe because it starts with a minus sign,
    // while the numeric sort orders are left as they are.
    EXPECT_EQ(QString::fromUtf8(habits.body),
              "id,name,description,color,target_focus_seconds,weekly_frequency_goal,is_archived,"
              "auto_complete_from_focus,daily_time_goal_minutes,sort_order,created_at,updated_at\r\n" +
                  read.toLower() +
                  ",Read,'-20 pages,blue,1800,7,0,0,0,0,2026-01-01 08:00:00+00,2026-01-01 08:00:00+00\r\n" +
                  run.toLower() +
                  ",Run,,blue,1800,7,0,0,0,1,2026-01-01 08:00:00+00,2026-01-01 08:00:00+00\r\n");

    const QByteArray bobsSession = accountSession(bob.email);
    const BlockingHttp::Response bobsTasks = download("tasks.csv", bobsSession);
    const BlockingHttp::Response bobsHabits = download("habits.csv", bobsSession);
    EXPECT_TRUE(bobsTasks.body.contains(bobsTask.toLower().toLatin1()));
    // Two line ends leave room for only the second user's one row, so none of the first user's
    // rows appear.
    EXPECT_EQ(bobsTasks.body.count("\r\n"), 2) << "the header and Bob's one task";
    EXPECT_TRUE(bobsHabits.body.contains(bobsHabit.toLower().toLatin1()));
    EXPECT_EQ(bobsHabits.body.count("\r\n"), 2) << "the header and Bob's one habit";
}

TEST(AccountExport, WithoutALiveSessionThereIsNoData)
{
    const BackendUser user = BackendTestClient::newUser();
    const QString id = freshId();
    push(user, "tasks", {taskRow(id, "private", "2026-01-01T09:00:00.000Z")});
    // Each refused cookie must get 401 HTML for both files, with no row data, while the account
    // page itself still answers with the sign-in form.
    const auto expectRefused = [&](const QByteArray& cookie, const char* what) {
        for (const QString file : {"tasks.csv", "habits.csv"}) {
            const BlockingHttp::Response refused = download(file, cookie);
            EXPECT_EQ(refused.status, 401) << what;
            EXPECT_TRUE(refused.header("Content-Type").startsWith("text/html")) << what;
            EXPECT_FALSE(refused.body.contains(id.toLower().toLatin1())) << what;
        }
        const BlockingHttp::Response page =
            BlockingHttp::get(pageUrl(WebSitePaths::kAccount), {{"Cookie", cookie}});
        EXPECT_EQ(page.status, 200) << what;
        EXPECT_TRUE(page.body.contains("name=\"password\"")) << what << ": the sign-in form, not the export";
    };
    expectRefused({}, "no cookie");

    const QByteArray session = accountSession(user.email);
    // The session is shown to work before it is altered, so the refusals that follow come from the
    // change alone.
    ASSERT_EQ(download("tasks.csv", session).status, 200);
    QByteArray forged = session;
    // One character near the end is changed, always to a different letter.
    forged[forged.size() - 2] = forged.at(forged.size() - 2) == 'A' ? 'B' : 'A';
    expectRefused(forged, "a token whose signature does not match");
    // The user's API access token with a character appended, sent under the session cookie name.
    expectRefused("lirn_account_session=" + user.accessToken.toLatin1() + "x", "a token with a tail");

    // The page's token is an access token of its own session: signing that session out ends it.
    const QString token = QString::fromLatin1(session.mid(session.indexOf('=') + 1));
    ASSERT_EQ(BackendTestClient::authWithBearer("POST", "logout", token).status, 204);
    // The same unaltered cookie is refused once its session is signed out.
    expectRefused(session, "a signed-out session");
}

TEST(AccountExport, TheCallbackStartsASessionOnlyForTheBrowserThatStartedTheSignIn)
{
    const BackendUser user = BackendTestClient::newUser();
    // Only the callback URL is kept; its verifier cookie is dropped on purpose.
    const QUrl callback = startAccountSignIn(user.email).callback;
    ASSERT_EQ(callback.path(), "/account/callback");

    const BlockingHttp::Response otherFlow = BlockingHttp::get(pageUrl(WebSitePaths::kAccount));
    // Two browsers that did not start this sign-in: one with no cookie, one holding the verifier
    // of a separate sign-in.
    for (const Headers& cookies :
         {Headers{}, Headers{{"Cookie", setCookie(otherFlow, "lirn_account_verifier")}}}) {
        const BlockingHttp::Response refused = BlockingHttp::get(callback, cookies);
        EXPECT_EQ(refused.status, 400);
        // A refused callback must not set a session cookie either.
        EXPECT_TRUE(setCookie(refused, "lirn_account_session").isEmpty());
    }
}
