/*
 * Shows the signed-in account as its initial on a grey circle beside the email address, falling
 * back to "Signed in" when there is no email. refresh reads the session from AuthManager once at
 * construction and again on each sessionChanged, and passes it to the static accountLine and
 * accountInitial.
 */
#include "ui/settings/SettingsAccountRow.h"

#include "sync/AuthManager.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/settings/SettingsHoverRow.h"
#include "ui/settings/SettingsRowTexts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lirn {

namespace {

constexpr int kBadgeSide = 32;

// The initial on a control-grey circle.
class InitialBadge : public StyledLabel
{
public:
    explicit InitialBadge(QWidget* parent)
        : StyledLabel(QString(), TextStyles::plain(13, QFont::DemiBold).withColor(Theme::kSecondaryText),
                      parent)
    {
        setFixedSize(kBadgeSide, kBadgeSide);
        setAlignment(Qt::AlignCenter);
    }

protected:
    // The circle is drawn in its own scope, so that painter ends before StyledLabel::paintEvent
    // opens its own painter on the same widget.
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::resolve(Theme::kControlFill));
            painter.drawEllipse(QRectF(rect()));
        }
        StyledLabel::paintEvent(event);
    }
};

std::optional<QString> emailOf(const std::optional<SupabaseSession>& session)
{
    // No session, no email and an empty email are treated alike, so callers need only one check.
    if (!session || !session->user.email || session->user.email->isEmpty()) {
        return std::nullopt;
    }
    return session->user.email;
}

} // namespace

SettingsAccountRow::SettingsAccountRow(AuthManager* auth, QWidget* parent)
    : QWidget(parent)
    , m_auth(auth)
    , m_initial(new InitialBadge(this))
    , m_line(new StyledLabel(QString(), SettingsRowTexts::titleStyle(), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding,
                               SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding);
    layout->setSpacing(10);
    layout->addWidget(m_initial);
    layout->addWidget(m_line, 1);
    // The circle's fill is resolved at paint time, so the badge must repaint on appearance change.
    Theme::repaintOnAppearanceChange(m_initial);
    if (m_auth) {
        connect(m_auth, &AuthManager::sessionChanged, this, &SettingsAccountRow::refresh);
    }
    refresh();
}

QString SettingsAccountRow::accountLine(const std::optional<SupabaseSession>& session)
{
    return emailOf(session).value_or(tr("Signed in"));
}

QString SettingsAccountRow::accountInitial(const std::optional<SupabaseSession>& session)
{
    const std::optional<QString> email = emailOf(session);
    // Takes two UTF-16 units when the first is a high surrogate, so an initial outside the Basic
    // Multilingual Plane is not split. With no email the initial is empty, leaving a bare circle.
    return email ? email->left(email->at(0).isHighSurrogate() ? 2 : 1).toUpper() : QString();
}

QString SettingsAccountRow::shownLine() const
{
    return m_line->fullText();
}

QString SettingsAccountRow::shownInitial() const
{
    return m_initial->fullText();
}

void SettingsAccountRow::refresh()
{
    // A null AuthManager counts as no session, so the row shows "Signed in" with no initial.
    const std::optional<SupabaseSession> session = m_auth ? m_auth->session() : std::nullopt;
    m_line->setText(accountLine(session));
    m_initial->setText(accountInitial(session));
}

} // namespace lirn
