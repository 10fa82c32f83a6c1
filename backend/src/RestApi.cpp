#include "RestApi.h"

#include "HttpRequest.h"
#include "JwtCodec.h"
#include "PgConnection.h"
#include "PostgrestError.h"
#include "RestQuery.h"
#include "RestUpsert.h"
#include "TableCatalog.h"
#include "UrlEncodedForm.h"

#include "core/Clock.h"

#include <QJsonDocument>

namespace lirn::backend {

namespace {

using Method = HttpRequest::Method;

HttpReply unauthorized(const QString& code, const QString& message)
{
    HttpReply reply = PostgrestError{401, code, message, std::nullopt, std::nullopt}.reply();
    reply.setHeader("WWW-Authenticate", "Bearer");
    return reply;
}

QByteArray contentRange(qint64 offset, qint64 count)
{
    if (count == 0) {
        return "*/*";
    }
    return QByteArray::number(offset) + '-' + QByteArray::number(offset + count - 1) + "/*";
}

} // namespace

RestApi::RestApi(PgConnection& connection, const TableCatalog& catalog, const JwtCodec& jwt, int rowCap)
    : m_connection(connection)
    , m_catalog(catalog)
    , m_jwt(jwt)
    , m_rowCap(rowCap)
{}

HttpReply RestApi::handle(const HttpRequest& request, const QString& table)
{
    const JwtCodec::Check check =
        m_jwt.verifyBearer(request.value("Authorization"), Clock::now().toSecsSinceEpoch());
    if (check.missing) {
        return unauthorized(QStringLiteral("PGRST302"), QStringLiteral("Anonymous access is disabled"));
    }
    if (!check.ok()) {
        return unauthorized(QStringLiteral("PGRST301"), check.error);
    }
    if (!m_catalog.hasTable(table)) {
        return PostgrestError{404, QStringLiteral("42P01"),
                              QStringLiteral("relation \"public.%1\" does not exist").arg(table),
                              std::nullopt, std::nullopt}
            .reply();
    }
    switch (request.method()) {
    case Method::Get:
        return fetch(request, table, check.claims);
    case Method::Post:
        return insert(request, table, check.claims);
    default:
        return PostgrestError{405, QStringLiteral("PGRST117"), QStringLiteral("Unsupported HTTP method"),
                              std::nullopt, std::nullopt}
            .reply();
    }
}

HttpReply RestApi::fetch(const HttpRequest& request, const QString& table, const QJsonObject& claims)
{
    const auto parsed = RestQuery::parse(m_catalog, table, UrlEncodedForm::ofQuery(request.url()));
    if (const auto* error = std::get_if<PostgrestError>(&parsed)) {
        return error->reply();
    }
    const RestQuery& query = std::get<RestQuery>(parsed);
    const PgResult result = runAsUser(claims, query.statement(m_rowCap));
    if (!result.ok()) {
        return PostgrestError::fromDatabase(result).reply();
    }
    HttpReply reply = HttpReply::jsonText(200, result.bytes(0, 0));
    reply.setHeader("Content-Range", contentRange(query.offset(), result.text(0, 1).toLongLong()));
    return reply;
}

HttpReply RestApi::insert(const HttpRequest& request, const QString& table, const QJsonObject& claims)
{
    const auto parsed = RestUpsert::parse(m_catalog, table, UrlEncodedForm::ofQuery(request.url()),
                                          request.value("Prefer"), request.body());
    if (const auto* error = std::get_if<PostgrestError>(&parsed)) {
        return error->reply();
    }
    const RestUpsert& upsert = std::get<RestUpsert>(parsed);
    const std::optional<SqlStatement> statement = upsert.statement();
    QByteArray written = "[]";
    if (statement) {
        const PgResult result = runAsUser(claims, *statement);
        if (!result.ok()) {
            return PostgrestError::fromDatabase(result).reply();
        }
        if (upsert.returnsRepresentation()) {
            written = result.bytes(0, 0);
        }
    }
    HttpReply reply =
        upsert.returnsRepresentation() ? HttpReply::jsonText(201, written) : HttpReply::empty(201);
    reply.setHeader("Content-Range", "*/*");
    return reply;
}

PgResult RestApi::runAsUser(const QJsonObject& claims, const SqlStatement& statement)
{
    PgTransaction transaction(m_connection);
    if (!transaction.began()) {
        return transaction.beginResult();
    }
    // Transaction-local, like PostgREST: the role and claims end with the request.
    const PgResult context = m_connection.exec(
        QStringLiteral(
            "SELECT set_config('role', 'authenticated', true), set_config('request.jwt.claims', $1, true)"),
        {QString::fromUtf8(QJsonDocument(claims).toJson(QJsonDocument::Compact))});
    if (!context.ok()) {
        return context;
    }
    const PgResult result = m_connection.exec(statement.sql, statement.params);
    if (!result.ok()) {
        return result;
    }
    // A deferred check can still fail here; then the commit's error is the answer.
    const PgResult committed = transaction.commit();
    return committed.ok() ? result : committed;
}

} // namespace lirn::backend
