#include "shell/PlaceholderContentView.h"

#include "core/Settings.h"
#include "sync/AuthManager.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lirn {

namespace {

bool hasSeenExplainer()
{
    return Settings::instance().boolValue(QString::fromLatin1(PlaceholderContentView::kHasSeenExplainerKey),
                                          false);
}

} // namespace

PlaceholderContentView::PlaceholderContentView(AuthManager& auth, QWidget* parent)
    : QWidget(parent)
    , m_auth(auth)
    , m_title(new QLabel(this))
    , m_detail(new QLabel(this))
    , m_action(new QPushButton(this))
{
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_detail->setWordWrap(true);
    // The e-mail address comes from the server: never read as rich text.
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* quit = new QPushButton(tr("Quit Lirn"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addWidget(m_action, 0, Qt::AlignLeft);
    layout->addStretch();
    layout->addWidget(quit, 0, Qt::AlignLeft);

    connect(m_action, &QPushButton::clicked, this, &PlaceholderContentView::runAction);
    connect(quit, &QPushButton::clicked, qApp, &QApplication::quit);
    connect(&auth, &AuthManager::sessionChanged, this, &PlaceholderContentView::refresh);
    connect(&auth, &AuthManager::isRestoringSessionChanged, this, &PlaceholderContentView::refresh);
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(kHasSeenExplainerKey)) {
            refresh();
        }
    });
    refresh();
}

PlaceholderContentView::State PlaceholderContentView::stateFor(bool hasSeenExplainer, bool isRestoring,
                                                               bool isSignedIn)
{
    if (!hasSeenExplainer) {
        return State::firstRun;
    }
    if (isRestoring) {
        return State::restoring;
    }
    return isSignedIn ? State::signedIn : State::signedOut;
}

void PlaceholderContentView::refresh()
{
    m_state = stateFor(hasSeenExplainer(), m_auth.isRestoringSession(), m_auth.session().has_value());
    m_action->setVisible(m_state != State::restoring);
    switch (m_state) {
    case State::firstRun:
        m_title->setText(tr("Welcome to Lirn"));
        m_detail->setText(tr("Goals, habits, tasks and focus sessions in one panel."));
        m_action->setText(tr("Get started"));
        break;
    case State::restoring:
        m_title->setText(tr("Lirn"));
        m_detail->setText(tr("Restoring your sign-in…"));
        break;
    case State::signedOut:
        m_title->setText(tr("Lirn"));
        m_detail->setText(tr("Sign in with your browser to keep your data in sync."));
        m_action->setText(tr("Sign in"));
        break;
    case State::signedIn:
        m_title->setText(tr("Lirn"));
        m_detail->setText(m_auth.session()->user.email.value_or(tr("Signed in")));
        m_action->setText(tr("Sign out"));
        break;
    }
}

void PlaceholderContentView::runAction()
{
    switch (m_state) {
    case State::firstRun:
        // What the end of the explainer does: remember it, then restore the saved sign-in.
        Settings::instance().setValue(QString::fromLatin1(kHasSeenExplainerKey), true);
        m_auth.restoreSession();
        break;
    case State::restoring:
        break;
    case State::signedOut:
        m_auth.startSignIn();
        break;
    case State::signedIn:
        m_auth.signOut();
        break;
    }
}

} // namespace lirn
