#pragma once

#include "support/BlockingHttp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace lirn::backend {
class PgConnection;
}

namespace lirn::test {

// A signed-in user of the fixture's backend.
struct BackendUser
{
    QString id; // as the backend writes it (lower-case UUID)
    QString email;
    QString accessToken;
    QString refreshToken;
};

// Requests to the fixture's backend as the app sends them, and a look into its database for
// what HTTP cannot show.
class BackendTestClient
{
public:
    static constexpr auto kUpsertPrefer = "resolution=merge-duplicates,return=minimal";
    static inline const QString kPassword = QStringLiteral("correct horse battery staple");

    static BackendUser newUser();
    static QUrl url(const QString& path, const QString& encodedQuery = {});

    static BlockingHttp::Response fetch(const BackendUser& user, const QString& table,
                                        const QString& encodedQuery);
    static BlockingHttp::Response upsert(const BackendUser& user, const QString& table,
                                         const QJsonArray& rows, const QByteArray& prefer = kUpsertPrefer);
    static BlockingHttp::Response postRaw(const QString& path, const QString& encodedQuery,
                                          const QByteArray& body,
                                          const QList<QPair<QByteArray, QByteArray>>& headers);
    static BlockingHttp::Response token(const QString& grantType, const QJsonObject& body);
    static BlockingHttp::Response authWithBearer(const QByteArray& verb, const QString& endpoint,
                                                 const QString& accessToken);

    // The rows of a 200 answer, or a test failure.
    static QJsonArray rows(const BlockingHttp::Response& response);

    // The fixture's database, connected as lirn-backend connects.
    static std::unique_ptr<backend::PgConnection> database();
};

} // namespace lirn::test
