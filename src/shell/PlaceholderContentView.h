#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace lirn {

class AuthManager;

// A plain root view for the main panel until the dashboard exists: it shows where sign-in stands
// and offers the one next step (get started, sign in, sign out), plus quitting.
class PlaceholderContentView : public QWidget
{
    Q_OBJECT

public:
    enum class State
    {
        firstRun,  // the explainer has not been seen: nothing is restored until the user goes on
        restoring, // the saved sign-in is being restored
        signedOut,
        signedIn,
    };

    // The first-run flag shared with the explainer.
    static constexpr char kHasSeenExplainerKey[] = "hasSeenExplainer";

    explicit PlaceholderContentView(AuthManager& auth, QWidget* parent = nullptr);

    static State stateFor(bool hasSeenExplainer, bool isRestoring, bool isSignedIn);
    State state() const { return m_state; }

    QPushButton* actionButton() const { return m_action; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* detailLabel() const { return m_detail; }

private:
    void refresh();
    void runAction();

    AuthManager& m_auth;
    State m_state = State::restoring;
    QLabel* m_title;
    QLabel* m_detail;
    QPushButton* m_action;
};

} // namespace lirn
