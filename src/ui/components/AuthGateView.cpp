#include "ui/components/AuthGateView.h"

#include "sync/AuthManager.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/QuitButton.h"
#include "ui/components/RoundedCorners.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/RoundedTextField.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kLeadingInset = 16;
constexpr qreal kPanelRadius = 30;
constexpr int kQuitPadding = 12;

StyledLabel* centredLabel(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new StyledLabel(text, style, parent);
    label->setElided(false);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AuthGateView::AuthGateView(QPointer<AuthManager> authManager, std::function<void()> terminate,
                           QWidget* parent)
    : QWidget(parent)
    , m_auth(std::move(authManager))
{
    Theme::repaintOnAppearanceChange(this);

    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(24, 0, 24, 0);
    centre->addWidget(buildCard());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kLeadingInset, 0, 0, 0);
    column->addStretch(1);
    column->addLayout(centre);
    column->addStretch(1);

    m_quit = new QuitButton(std::move(terminate), this);
    m_quit->raise();

    if (m_auth) {
        connect(m_auth, &AuthManager::signInBrowserFailed, this, &AuthGateView::showLink);
    }
}

QWidget* AuthGateView::buildCard()
{
    auto* card = RoundedFill::card(12, this);
    auto* layout = BoxLayouts::column(card, {24, 24, 24, 24}, 20);

    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(6);
    titleBlock->addWidget(centredLabel(QStringLiteral("Lirn"), TextStyles::plain(22, QFont::Bold), card));
    titleBlock->addWidget(
        centredLabel(tr("Sign in to continue"), TextStyles::plain(13).withColor(Theme::kMutedText), card));
    layout->addLayout(titleBlock);

    const TextStyle loginStyle = TextStyles::plain(14, QFont::DemiBold).withColor(Theme::kOnGreen);
    m_login = new FilledButton(tr("Login"), loginStyle, Theme::kGreen, card);
    connect(m_login, &QPushButton::clicked, this, &AuthGateView::loginAction);
    layout->addWidget(m_login);

    layout->addWidget(centredLabel(tr("Opens your browser. Return here after logging in."),
                                   TextStyles::plain(11).withColor(Theme::kMutedText), card));

    m_linkPanel = new QWidget(card);
    auto* linkLayout = BoxLayouts::column(m_linkPanel, {}, 8);
    linkLayout->addWidget(
        centredLabel(tr("Your browser could not be opened. Open this link in a browser to sign in:"),
                     TextStyles::plain(11).withColor(Theme::kAmberText), m_linkPanel));
    m_link = new RoundedTextField(QString(), QString(), TextStyles::plain(11), m_linkPanel);
    m_link->setReadOnly(true);
    m_link->setAccessibleName(tr("Sign-in link"));
    linkLayout->addWidget(m_link);
    TextStyle copyStyle = TextStyles::plain(12, QFont::DemiBold);
    m_copy = new FilledButton(tr("Copy link"), copyStyle, Theme::kControlFill, m_linkPanel);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_link->text()); });
    linkLayout->addWidget(m_copy);
    m_linkPanel->hide();
    layout->addWidget(m_linkPanel);
    return card;
}

void AuthGateView::loginAction()
{
    m_linkPanel->hide();
    if (m_auth) {
        m_auth->startSignIn();
    }
}

void AuthGateView::showLink(const QUrl& url)
{
    m_link->setText(url.toString(QUrl::FullyEncoded));
    m_link->setCursorPosition(0);
    m_linkPanel->show();
}

void AuthGateView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(kLeadingInset, 0, 0, 0);
    const RoundedCorners shape{kPanelRadius, RoundedCorners::topLeft | RoundedCorners::bottomLeft |
                                                 RoundedCorners::bottomRight};
    painter.fillPath(shape.path(panel), Theme::resolve(Theme::kPanelBackground));
}

void AuthGateView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_quit->move(width() - kQuitPadding - m_quit->width(), kQuitPadding);
}

} // namespace lirn
