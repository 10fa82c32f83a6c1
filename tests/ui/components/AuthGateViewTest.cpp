#include "ui/components/AuthGateView.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingUrlOpener.h"
#include "support/UiTestEnvironment.h"
#include "sync/AuthManager.h"
#include "ui/components/QuitButton.h"
#include "ui/components/RoundedTextField.h"
#include "ui/components/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

class AuthGateViewTest : public ::testing::Test
{
protected:
    AuthGateViewTest()
        : m_auth(AuthManager::Dependencies{m_store, m_opener, nullptr,
                                           BackendConfig{QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                         QStringLiteral("test-key"),
                                                         QUrl(QStringLiteral("https://lirn.example"))}})
        , m_gate(&m_auth, [this] { ++m_terminations; })
    {
        m_gate.resize(360, 520);
        m_gate.show();
    }

    std::shared_ptr<test::FakeSecretStore> m_store = std::make_shared<test::FakeSecretStore>();
    std::shared_ptr<test::RecordingUrlOpener> m_opener = std::make_shared<test::RecordingUrlOpener>();
    AuthManager m_auth;
    int m_terminations = 0;
    AuthGateView m_gate;
};

TEST_F(AuthGateViewTest, EveryLoginPressOpensTheSignInPageAgain)
{
    QTest::mouseClick(m_gate.loginButton(), Qt::LeftButton);
    QTest::mouseClick(m_gate.loginButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_opener->urls().size() == 2; }, 2000));
    EXPECT_NE(m_opener->urls()[0], m_opener->urls()[1]) << "each press starts a new flow";
    EXPECT_TRUE(m_gate.loginButton()->isEnabled());
    EXPECT_FALSE(m_gate.linkPanel()->isVisible());
}

TEST_F(AuthGateViewTest, WithoutABrowserTheLinkIsShownToCopy)
{
    m_opener->setOpens(false);
    QTest::mouseClick(m_gate.loginButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_gate.linkPanel()->isVisible(); }, 2000));
    const QUrl shown(m_gate.linkField()->text());
    EXPECT_EQ(shown, m_opener->urls().last());
    EXPECT_TRUE(m_gate.linkField()->isReadOnly());
    EXPECT_TRUE(shown.query().contains(QStringLiteral("code_challenge"))) << shown.toString().toStdString();
    EXPECT_FALSE(shown.query().contains(QStringLiteral("verifier"))) << "the link holds only the challenge";

    QTest::mouseClick(m_gate.copyLinkButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), m_gate.linkField()->text());

    m_opener->setOpens(true);
    QTest::mouseClick(m_gate.loginButton(), Qt::LeftButton);
    EXPECT_FALSE(m_gate.linkPanel()->isVisible()) << "a new press starts afresh";
}

TEST_F(AuthGateViewTest, QuitSitsInTheTopCornerAndQuitsAtOnce)
{
    EXPECT_EQ(m_gate.quitButton()->geometry(), QRect(360 - 12 - 26, 12, 26, 26));
    QTest::mouseClick(m_gate.quitButton(), Qt::LeftButton);
    EXPECT_EQ(m_terminations, 1);
}

TEST_F(AuthGateViewTest, PanelAndCardInLightAndDark)
{
    for (const bool dark : {true, false}) {
        test::setDarkMode(dark);
        const QImage image = m_gate.grab().toImage();
        const Appearance appearance = dark ? Appearance::dark : Appearance::light;
        EXPECT_EQ(image.pixel(40, 40), Theme::resolve(Theme::kPanelBackground, appearance).rgb());
        const QPoint insideCard = m_gate.loginButton()->parentWidget()->geometry().topLeft() + QPoint(8, 30);
        EXPECT_EQ(image.pixel(insideCard), Theme::resolve(Theme::kCardFill, appearance).rgb())
            << (dark ? "dark" : "light");
        const QPoint onLogin =
            m_gate.loginButton()->mapTo(&m_gate, QPoint(4, m_gate.loginButton()->height() / 2));
        EXPECT_EQ(image.pixel(onLogin), Theme::resolve(Theme::kGreen, appearance).rgb());
    }
    test::setDarkMode(true);
}

} // namespace
} // namespace lirn
