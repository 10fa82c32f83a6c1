#pragma once

#include "HttpReply.h"

#include <QString>

#include <optional>

namespace lirn::backend {

class PgResult;

// An error of the REST interface in PostgREST's form: {"code", "details", "hint", "message"}
// with the HTTP status PostgREST gives it.
struct PostgrestError
{
    int status = 400;
    QString code;
    QString message;
    std::optional<QString> details;
    std::optional<QString> hint;

    HttpReply reply() const;

    // A failed statement, its SQLSTATE mapped to a status as PostgREST maps it.
    static PostgrestError fromDatabase(const PgResult& result);
    static int statusForSqlState(const QString& sqlState);
    // The errors of the request's own syntax, before any SQL runs.
    static PostgrestError parseFailure(const QString& message, const std::optional<QString>& details = {});
    static PostgrestError undefinedColumn(const QString& table, const QString& column);
};

} // namespace lirn::backend
