#include "PostgrestError.h"

#include "PgResult.h"

#include <QJsonObject>

namespace lirn::backend {

namespace {

QJsonValue textOrNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

HttpReply PostgrestError::reply() const
{
    return HttpReply::json(status, QJsonObject{{QStringLiteral("code"), code},
                                               {QStringLiteral("details"), textOrNull(details)},
                                               {QStringLiteral("hint"), textOrNull(hint)},
                                               {QStringLiteral("message"), message}});
}

PostgrestError PostgrestError::fromDatabase(const PgResult& result)
{
    const QString state = result.sqlState();
    if (state.isEmpty()) {
        // No SQLSTATE: the database could not be reached at all.
        return {503, QStringLiteral("PGRST000"),
                QStringLiteral("Database client error. Retrying the connection."), nonEmpty(result.message()),
                std::nullopt};
    }
    return {statusForSqlState(state), state, result.message(), nonEmpty(result.detail()),
            nonEmpty(result.hint())};
}

PostgrestError PostgrestError::parseFailure(const QString& message, const std::optional<QString>& details)
{
    return {400, QStringLiteral("PGRST100"), message, details, std::nullopt};
}

PostgrestError PostgrestError::undefinedColumn(const QString& table, const QString& column)
{
    return {400, QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(table, column),
            std::nullopt, std::nullopt};
}

int PostgrestError::statusForSqlState(const QString& sqlState)
{
    // Requests always run as a signed-in user here, so a privilege error is 403, never 401.
    static const QList<QPair<QString, int>> kByPrefix = {
        {QStringLiteral("23503"), 409}, {QStringLiteral("23505"), 409}, {QStringLiteral("42501"), 403},
        {QStringLiteral("42883"), 404}, {QStringLiteral("42P01"), 404}, {QStringLiteral("25006"), 405},
        {QStringLiteral("08"), 503},    {QStringLiteral("09"), 500},    {QStringLiteral("0L"), 403},
        {QStringLiteral("0P"), 403},    {QStringLiteral("25"), 500},    {QStringLiteral("28"), 403},
        {QStringLiteral("2D"), 500},    {QStringLiteral("38"), 500},    {QStringLiteral("39"), 500},
        {QStringLiteral("3B"), 500},    {QStringLiteral("40"), 500},    {QStringLiteral("53"), 503},
        {QStringLiteral("54"), 413},    {QStringLiteral("55"), 500},    {QStringLiteral("57"), 500},
        {QStringLiteral("58"), 500},    {QStringLiteral("F0"), 500},    {QStringLiteral("HV"), 500},
        {QStringLiteral("P0001"), 400}, {QStringLiteral("P0"), 500},    {QStringLiteral("XX"), 500},
    };
    for (const auto& [prefix, status] : kByPrefix) {
        if (sqlState.startsWith(prefix)) {
            return status;
        }
    }
    return 400;
}

} // namespace lirn::backend
