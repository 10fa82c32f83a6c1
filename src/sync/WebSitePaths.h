#pragma once

#include <QString>
#include <QStringList>

namespace lirn {

// The web site's pages (under LIRN_WEBSITE_BASE_URL) that the app opens in the browser. The local
// backend serves each of them, so the app and its stand-in site cannot drift apart.
namespace WebSitePaths {

inline const QString kHome = QStringLiteral("/");
// Exports the signed-in user's tasks and habits as CSV.
inline const QString kAccount = QStringLiteral("/account");
inline const QString kFeedback = QStringLiteral("/report");
inline const QString kPrivacyPolicy = QStringLiteral("/privacypolicy");
inline const QString kTerms = QStringLiteral("/terms");
// Where "Check for Updates" sends the user.
inline const QString kDownload = QStringLiteral("/download");

inline QStringList all()
{
    return {kHome, kAccount, kFeedback, kPrivacyPolicy, kTerms, kDownload};
}

} // namespace WebSitePaths

} // namespace lirn
