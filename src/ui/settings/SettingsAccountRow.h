#pragma once

#include "sync/SupabaseSession.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace lirn {

class AuthManager;
class StyledLabel;

// The signed-in account: a circle with the e-mail's initial and the e-mail on one line. Follows the
// sign-in state while it shows.
class SettingsAccountRow : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsAccountRow(AuthManager* auth, QWidget* parent = nullptr);

    // The user's e-mail, or "Signed in" without a session or an e-mail.
    static QString accountLine(const std::optional<SupabaseSession>& session);
    // The e-mail's first character upper-cased; empty without one.
    static QString accountInitial(const std::optional<SupabaseSession>& session);

    QString shownLine() const;
    QString shownInitial() const;

private:
    void refresh();

    QPointer<AuthManager> m_auth;
    StyledLabel* m_initial;
    StyledLabel* m_line;
};

} // namespace lirn
