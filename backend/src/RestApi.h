#pragma once

#include "HttpReply.h"
#include "PgResult.h"

#include <QJsonObject>
#include <QString>

namespace lirn::backend {

class HttpRequest;
class JwtCodec;
class PgConnection;
class TableCatalog;
struct SqlStatement;

// The table interface under /rest/v1/<table>: GET reads and POST inserts or upserts, in
// PostgREST's syntax and with its answers. Each request runs in its own transaction as the
// role "authenticated" with the token's claims, so the tables' row-level security decides
// which rows it sees and may write.
class RestApi
{
public:
    static constexpr int kDefaultRowCap = 1000;

    RestApi(PgConnection& connection, const TableCatalog& catalog, const JwtCodec& jwt, int rowCap);

    HttpReply handle(const HttpRequest& request, const QString& table);
    // Runs the statement in a transaction of its own as the role "authenticated" with these
    // claims, so the tables' row-level security limits it to the user's rows.
    PgResult runAsUser(const QJsonObject& claims, const SqlStatement& statement);

private:
    HttpReply fetch(const HttpRequest& request, const QString& table, const QJsonObject& claims);
    HttpReply insert(const HttpRequest& request, const QString& table, const QJsonObject& claims);

    PgConnection& m_connection;
    const TableCatalog& m_catalog;
    const JwtCodec& m_jwt;
    int m_rowCap;
};

} // namespace lirn::backend
