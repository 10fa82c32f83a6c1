#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QPushButton;

namespace lirn {

class AuthManager;
class QuitButton;
class RoundedTextField;
class StyledLabel;

// What the main panel shows while nobody is signed in: the product name, "Sign in to continue", a
// Login button that starts the browser sign-in on every press, and a hint. When no browser can be
// opened it shows the sign-in link to copy instead. The quit button sits in the top corner.
class AuthGateView : public QWidget
{
    Q_OBJECT

public:
    AuthGateView(QPointer<AuthManager> authManager, std::function<void()> terminate,
                 QWidget* parent = nullptr);

    QPushButton* loginButton() const { return m_login; }
    QuitButton* quitButton() const { return m_quit; }
    // The sign-in link and its copy button; shown only after the browser could not be opened.
    QWidget* linkPanel() const { return m_linkPanel; }
    RoundedTextField* linkField() const { return m_link; }
    QPushButton* copyLinkButton() const { return m_copy; }

    // Starts a new sign-in; each press opens the page again.
    void loginAction();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCard();
    void showLink(const QUrl& url);

    QPointer<AuthManager> m_auth;
    QuitButton* m_quit = nullptr;
    QPushButton* m_login = nullptr;
    QWidget* m_linkPanel = nullptr;
    RoundedTextField* m_link = nullptr;
    QPushButton* m_copy = nullptr;
};

} // namespace lirn
