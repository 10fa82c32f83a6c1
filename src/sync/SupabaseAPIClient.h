#pragma once

#include "sync/BackendConfig.h"
#include "sync/SupabaseAPIError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;

namespace lirn {

// The backend's REST tables for one sync cycle: batch upserts and paged reads of changed rows,
// with the access token the cycle started with. Keeps no state between calls, never retries and
// logs nothing; failures come back as SupabaseAPIError.
class SupabaseAPIClient
{
public:
    // Rows one fetch asks for. A server with a lower row cap answers fewer: the caller then sees a
    // short page and picks the rest up on its next pull, since paging follows the server's clock.
    static constexpr int kPageSize = 1000;

    // Where a fetch starts: a server time as the server wrote it, the rows stamped at it included
    // or not.
    struct Since
    {
        QString serverTime;
        bool inclusive = true;
    };

    struct FetchResult
    {
        QList<QJsonObject> rows;
        std::optional<SupabaseAPIError> error;
    };

    // network null means HttpClient::sharedManager(); it must outlive the client.
    SupabaseAPIClient(BackendConfig backend, QString accessToken, QNetworkAccessManager* network = nullptr);

    // One POST of all rows into the table, merged on id. Nothing on success; no request for no rows.
    QCoro::Task<std::optional<SupabaseAPIError>> upsert(QString table, QJsonArray rows) const;

    // One page of the table's rows, oldest server change first (server_updated_at, then id): those
    // stamped from `since` on (every row without it), skipping the first `offset`. A 2xx answer
    // that is not a JSON array of objects is a BadResponse.
    QCoro::Task<FetchResult> fetch(QString table, std::optional<Since> since, qint64 offset = 0) const;

    // The two request forms (nothing when the base URL is unusable: then no request is sent).
    std::optional<QNetworkRequest> upsertRequest(const QString& table) const;
    std::optional<QNetworkRequest> fetchRequest(const QString& table, const std::optional<Since>& since,
                                                qint64 offset) const;

private:
    static QString tablePath(const QString& table);
    void setBearer(QNetworkRequest& request) const;
    QNetworkAccessManager& network() const;

    BackendConfig m_backend;
    QString m_accessToken;
    QNetworkAccessManager* m_network;
};

} // namespace lirn
