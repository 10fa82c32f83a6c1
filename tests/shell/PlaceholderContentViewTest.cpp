// The main panel's plain root view: what it shows for each sign-in state and what its button does.
#include "shell/PlaceholderContentView.h"

#include "core/Settings.h"
#include "support/FakeSecretStore.h"
#include "support/QStringPrinter.h"
#include "support/RecordingUrlOpener.h"
#include "support/TempSettings.h"
#include "sync/AuthManager.h"
#include "sync/Keychain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace lirn;
using State = PlaceholderContentView::State;

namespace {

// Declaration order matters: the temporary settings, fake secret store and recording URL opener
// are built before the auth manager, and the view last, so the view reads the temporary settings
// and watches that auth manager from the start.
class PlaceholderContentViewTest : public ::testing::Test
{
protected:
    // Stores a session in the fake secret store under the session account, so a later restore
    // finds a signed-in user with this e-mail.
    void storeSession(const QString& email)
    {
        const SupabaseSession session{"access", "refresh", std::nullopt,
                                      SupabaseUser{QUuid::createUuid(), email}};
        secrets->put(kSessionAccount, session.toJsonBytes());
    }
    // Clicks whichever action the view currently offers through its one button.
    void click() { QTest::mouseClick(view.actionButton(), Qt::LeftButton); }

    test::TempSettings settings;
    std::shared_ptr<test::FakeSecretStore> secrets = std::make_shared<test::FakeSecretStore>();
    std::shared_ptr<test::RecordingUrlOpener> opener = std::make_shared<test::RecordingUrlOpener>();
    AuthManager auth{AuthManager::Dependencies{
        secrets, opener, nullptr, BackendConfig{QUrl(), QString(), QUrl("https://lirn.example")}}};
    PlaceholderContentView view{auth};
};

} // namespace

// Case by case, an unseen explainer wins over both other flags; once seen, restoring wins over the
// session. For example, (false, true, true) gives firstRun.
TEST(PlaceholderContentViewState, TheExplainerComesFirstThenRestoringThenTheSession)
{
    struct Case
    {
        bool seen;
        bool restoring;
        bool signedIn;
        State expected;
    };
    const Case cases[] = {
        {false, true, true, State::firstRun},
        {true, true, false, State::restoring},
        {true, false, false, State::signedOut},
        {true, false, true, State::signedIn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceholderContentView::stateFor(c.seen, c.restoring, c.signedIn), c.expected)
            << c.seen << c.restoring << c.signedIn;
    }
}

TEST_F(PlaceholderContentViewTest, GetStartedRemembersTheExplainerAndRestoresTheSavedSignIn)
{
    storeSession(QStringLiteral("ada@example.com"));
    // Restoring is turned off first, so the button shows the explainer's label and not the hidden
    // restoring state.
    auth.setIsRestoringSession(false);
    ASSERT_EQ(view.state(), State::firstRun);
    EXPECT_EQ(view.actionButton()->text(), "Get started");

    click();
    EXPECT_TRUE(settings->boolValue(QStringLiteral("hasSeenExplainer"), false));
    // The click records the explainer as seen, then signs in asynchronously from the saved
    // session, so the test polls for up to 3000 ms.
    ASSERT_TRUE(QTest::qWaitFor([this] { return view.state() == State::signedIn; }, 3000));
    EXPECT_EQ(view.detailLabel()->text(), "ada@example.com");
    EXPECT_EQ(view.actionButton()->text(), "Sign out");
}

TEST_F(PlaceholderContentViewTest, SignsInThroughTheBrowserAndOut)
{
    settings->setValue(QStringLiteral("hasSeenExplainer"), true);
    // With the explainer already seen, the view starts in restoring until the auth manager reports
    // that restoring is done.
    EXPECT_EQ(view.state(), State::restoring);
    EXPECT_FALSE(view.actionButton()->isVisibleTo(&view)) << "nothing to press while restoring";
    auth.setIsRestoringSession(false);
    ASSERT_EQ(view.state(), State::signedOut);
    EXPECT_EQ(view.actionButton()->text(), "Sign in");

    click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !opener->urls().isEmpty(); }, 3000));
    // The opened sign-in URL is built on the backend base URL given to the auth manager.
    EXPECT_EQ(opener->urls().constFirst().path(), "/signin");

    storeSession(QStringLiteral("<b>markup</b>@example.com"));
    // Blocks until the restore coroutine finishes, so the state can be checked straight away
    // without polling.
    QCoro::waitFor(auth.restoreSession());
    ASSERT_EQ(view.state(), State::signedIn);
    EXPECT_EQ(view.detailLabel()->textFormat(), Qt::PlainText) << "the server's e-mail text is never markup";

    click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return view.state() == State::signedOut; }, 3000));
    EXPECT_FALSE(auth.session().has_value());
}
