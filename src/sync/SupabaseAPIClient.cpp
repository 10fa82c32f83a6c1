#include "sync/SupabaseAPIClient.h"

#include "sync/HttpClient.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace lirn {

namespace {

const QString kUnusableUrl = QStringLiteral("The backend URL is not usable; nothing was sent");

SupabaseAPIError failureOf(const HttpResponse& response)
{
    if (!response.received) {
        return SupabaseAPIError::transport(response.transportError);
    }
    if (response.status <= 0) {
        return SupabaseAPIError::badResponse();
    }
    return SupabaseAPIError::httpError(response.status, response.body);
}

std::optional<QList<QJsonObject>> objectsOf(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    QList<QJsonObject> rows;
    const QJsonArray array = document.array();
    rows.reserve(array.size());
    for (const QJsonValue& value : array) {
        if (!value.isObject()) {
            return std::nullopt;
        }
        rows.append(value.toObject());
    }
    return rows;
}

} // namespace

SupabaseAPIClient::SupabaseAPIClient(BackendConfig backend, QString accessToken,
                                     QNetworkAccessManager* network)
    : m_backend(std::move(backend))
    , m_accessToken(std::move(accessToken))
    , m_network(network)
{}

QString SupabaseAPIClient::tablePath(const QString& table)
{
    return QStringLiteral("/rest/v1/") + table;
}

void SupabaseAPIClient::setBearer(QNetworkRequest& request) const
{
    request.setRawHeader("Authorization", "Bearer " + m_accessToken.toLatin1());
}

QNetworkAccessManager& SupabaseAPIClient::network() const
{
    return m_network ? *m_network : HttpClient::sharedManager();
}

std::optional<QNetworkRequest> SupabaseAPIClient::upsertRequest(const QString& table) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("on_conflict"), QStringLiteral("id"));
    std::optional<QNetworkRequest> request = m_backend.request(tablePath(table), query);
    if (request) {
        setBearer(*request);
        request->setRawHeader("Content-Type", "application/json");
        request->setRawHeader("Prefer", "resolution=merge-duplicates,return=minimal");
    }
    return request;
}

std::optional<QNetworkRequest>
SupabaseAPIClient::fetchRequest(const QString& table, const std::optional<Since>& since, qint64 offset) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("select"), QStringLiteral("*"));
    if (since) {
        // The server reads "+" in a query value as a space, and QUrlQuery leaves it alone; a server
        // time with an offset ("+00:00") must reach it encoded.
        QString value =
            (since->inclusive ? QStringLiteral("gte.") : QStringLiteral("gt.")) + since->serverTime;
        value.replace(u'%', QStringLiteral("%25"));
        value.replace(u'+', QStringLiteral("%2B"));
        query.addQueryItem(QStringLiteral("server_updated_at"), value);
    }
    query.addQueryItem(QStringLiteral("order"), QStringLiteral("server_updated_at.asc,id.asc"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
    if (offset > 0) {
        query.addQueryItem(QStringLiteral("offset"), QString::number(offset));
    }
    std::optional<QNetworkRequest> request = m_backend.request(tablePath(table), query);
    if (request) {
        setBearer(*request);
        request->setRawHeader("Accept", "application/json");
        request->setRawHeader("Prefer", "count=none");
    }
    return request;
}

QCoro::Task<std::optional<SupabaseAPIError>> SupabaseAPIClient::upsert(QString table, QJsonArray rows) const
{
    if (rows.isEmpty()) {
        co_return std::nullopt;
    }
    const std::optional<QNetworkRequest> request = upsertRequest(table);
    if (!request) {
        co_return SupabaseAPIError::transport(kUnusableUrl);
    }
    const QByteArray body = QJsonDocument(rows).toJson(QJsonDocument::Compact);
    const HttpResponse response = co_await HttpClient::send(network(), *request, "POST", body);
    if (response.isSuccess()) {
        co_return std::nullopt;
    }
    co_return failureOf(response);
}

QCoro::Task<SupabaseAPIClient::FetchResult>
SupabaseAPIClient::fetch(QString table, std::optional<Since> since, qint64 offset) const
{
    FetchResult result;
    const std::optional<QNetworkRequest> request = fetchRequest(table, since, offset);
    if (!request) {
        result.error = SupabaseAPIError::transport(kUnusableUrl);
        co_return result;
    }
    const HttpResponse response = co_await HttpClient::send(network(), *request, "GET");
    if (!response.isSuccess()) {
        result.error = failureOf(response);
        co_return result;
    }
    // Taking garbage for "no rows" would look like a table with nothing new.
    if (std::optional<QList<QJsonObject>> rows = objectsOf(response.body)) {
        result.rows = std::move(*rows);
    } else {
        result.error = SupabaseAPIError::badResponse();
    }
    co_return result;
}

} // namespace lirn
