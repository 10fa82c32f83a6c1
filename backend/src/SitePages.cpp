#include "SitePages.h"

#include "WebPage.h"

#include "sync/WebSitePaths.h"

namespace lirn::backend {

namespace {

struct Page
{
    QString path;
    QString title;
    QString body;
};

QString navigation()
{
    const std::pair<QString, QString> links[] = {
        {WebSitePaths::kHome, QStringLiteral("Home")},
        {WebSitePaths::kAccount, QStringLiteral("Export Data")},
        {WebSitePaths::kFeedback, QStringLiteral("Feedback")},
        {WebSitePaths::kPrivacyPolicy, QStringLiteral("Privacy")},
        {WebSitePaths::kTerms, QStringLiteral("Terms")},
    };
    QString nav = QStringLiteral("<nav>");
    for (const auto& [path, label] : links) {
        nav += QStringLiteral("<a href=\"%1\">%2</a>").arg(path, label);
    }
    return nav + QStringLiteral("</nav>");
}

const QList<Page>& pages()
{
    static const QList<Page> all{
        {WebSitePaths::kHome, QStringLiteral("Lirn"),
         QStringLiteral("<p>Goals, tasks, habits and focus sessions in a panel at the edge of your Linux "
                        "desktop.</p><p class=\"note\">This is the local Lirn server: it signs you in, keeps "
                        "the data Lirn syncs and serves these pages, on this computer only.</p>")},
        {WebSitePaths::kFeedback, QStringLiteral("Send feedback"),
         QStringLiteral("<p>The local server passes nothing on, so feedback does not reach anyone from "
                        "here. Tell whoever gave you this build of Lirn what you did, what you expected and "
                        "what happened instead.</p>")},
        {WebSitePaths::kPrivacyPolicy, QStringLiteral("Privacy Policy"),
         QStringLiteral("<p>Your account and the data Lirn syncs stay on this computer, in the local "
                        "server's PostgreSQL database. The server answers this computer only and sends "
                        "nothing anywhere else.</p><p>Each account sees only its own records. You can "
                        "export your tasks and habits at any time from Export Data.</p>")},
        {WebSitePaths::kTerms, QStringLiteral("Terms of Service"),
         QStringLiteral("<p>The local server is for your own use on this computer. It is provided as is, "
                        "without warranty of any kind. Your data remains yours: export it at any time "
                        "from Export Data.</p>")},
        {WebSitePaths::kDownload, QStringLiteral("Check for Updates"),
         QStringLiteral("<p>This copy of Lirn works with a local server and is built from its source "
                        "tree, so this server offers no download. To update, build a newer version of the "
                        "source.</p>")},
    };
    return all;
}

} // namespace

std::optional<HttpReply> SitePages::page(const QString& path)
{
    for (const Page& page : pages()) {
        if (page.path == path) {
            return WebPage::page(200, page.title, page.body + navigation());
        }
    }
    return std::nullopt;
}

} // namespace lirn::backend
