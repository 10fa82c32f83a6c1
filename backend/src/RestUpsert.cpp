#include "RestUpsert.h"

#include "TableCatalog.h"
#include "UrlEncodedForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace lirn::backend {

namespace {

const QString kConflictColumn = QStringLiteral("id");

PostgrestError invalidBody(const QString& message)
{
    return {400, QStringLiteral("PGRST102"), message, std::nullopt, std::nullopt};
}

// The words PostgreSQL takes for an infinite instant or a non-finite number. An instant at
// infinity would win every later last-writer-wins comparison, so no later edit could land.
bool isNonFiniteWord(const QString& text)
{
    static const QStringList words{QStringLiteral("infinity"), QStringLiteral("inf"), QStringLiteral("nan")};
    QString word = text.trimmed().toLower();
    if (word.startsWith(u'+') || word.startsWith(u'-')) {
        word.remove(0, 1);
    }
    return words.contains(word);
}

std::optional<PostgrestError> nonFiniteValue(const TableCatalog& catalog, const QString& table,
                                             const QJsonArray& rows, const QStringList& columns)
{
    for (const QString& column : columns) {
        if (catalog.kindOf(table, column) == TableCatalog::ValueKind::Other) {
            continue;
        }
        for (const QJsonValue& row : rows) {
            const QJsonValue value = row.toObject().value(column);
            if (value.isString() && isNonFiniteWord(value.toString())) {
                return PostgrestError{400, QStringLiteral("22023"),
                                      QStringLiteral("invalid input value for column \"%1\"").arg(column),
                                      QStringLiteral("\"%1\" is not a finite value").arg(value.toString()),
                                      std::nullopt};
            }
        }
    }
    return std::nullopt;
}

QStringList sortedKeys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

std::variant<RestUpsert, PostgrestError> RestUpsert::parse(const TableCatalog& catalog, const QString& table,
                                                           const UrlEncodedForm& query,
                                                           const QByteArray& prefer, const QByteArray& body)
{
    RestUpsert upsert;
    upsert.m_table = table;
    upsert.parsePrefer(prefer);
    const std::optional<QString> onConflict = query.value(QStringLiteral("on_conflict"));
    if (onConflict && *onConflict != kConflictColumn) {
        return PostgrestError{
            400, QStringLiteral("42P10"),
            QStringLiteral("there is no unique or exclusion constraint matching the ON CONFLICT "
                           "specification"),
            std::nullopt, std::nullopt};
    }
    if (const auto error = upsert.parseBody(catalog, body)) {
        return *error;
    }
    return upsert;
}

void RestUpsert::parsePrefer(const QByteArray& prefer)
{
    for (const QByteArray& raw : prefer.split(',')) {
        const QByteArray token = raw.trimmed();
        if (token == "resolution=merge-duplicates") {
            m_resolution = Resolution::MergeDuplicates;
        } else if (token == "resolution=ignore-duplicates") {
            m_resolution = Resolution::IgnoreDuplicates;
        } else if (token == "return=representation") {
            m_returnRepresentation = true;
        } else if (token == "return=minimal" || token == "return=headers-only") {
            m_returnRepresentation = false;
        }
    }
}

std::optional<PostgrestError> RestUpsert::parseBody(const TableCatalog& catalog, const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || document.isNull()) {
        return invalidBody(QStringLiteral("Empty or invalid json"));
    }
    // One object stands for an array of that one row.
    const QJsonArray rows = document.isArray() ? document.array() : QJsonArray{document.object()};
    for (const QJsonValue& row : rows) {
        if (!row.isObject()) {
            return invalidBody(QStringLiteral("Empty or invalid json"));
        }
    }
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const QStringList keys = sortedKeys(rows.first().toObject());
    for (const QJsonValue& row : rows) {
        if (sortedKeys(row.toObject()) != keys) {
            return invalidBody(QStringLiteral("All object keys must match"));
        }
    }
    for (const QString& key : keys) {
        if (!catalog.hasColumn(m_table, key)) {
            return PostgrestError{400, QStringLiteral("PGRST204"),
                                  QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                                      .arg(key, m_table),
                                  std::nullopt, std::nullopt};
        }
    }
    if (auto error = nonFiniteValue(catalog, m_table, rows, keys)) {
        return error;
    }
    m_columns = keys;
    // The client's own text goes to PostgreSQL, so numbers keep every digit they were sent with;
    // shared, not copied.
    m_rowsJson = document.isArray() ? body : '[' + body + ']';
    return std::nullopt;
}

std::optional<SqlStatement> RestUpsert::statement() const
{
    if (m_columns.isEmpty()) {
        return std::nullopt;
    }
    QStringList quoted;
    QStringList assignments;
    for (const QString& column : m_columns) {
        quoted.append(TableCatalog::quoted(column));
        if (column != kConflictColumn) {
            assignments.append(QStringLiteral("%1 = EXCLUDED.%1").arg(TableCatalog::quoted(column)));
        }
    }
    const QString table = QStringLiteral("public.") + TableCatalog::quoted(m_table);
    const QString columnList = quoted.join(QStringLiteral(", "));
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, $1::json)")
            .arg(table, columnList);
    if (m_resolution == Resolution::MergeDuplicates && !assignments.isEmpty()) {
        sql += QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                   .arg(TableCatalog::quoted(kConflictColumn), assignments.join(QStringLiteral(", ")));
    } else if (m_resolution != Resolution::None) {
        sql += QStringLiteral(" ON CONFLICT (%1) DO NOTHING").arg(TableCatalog::quoted(kConflictColumn));
    }
    if (m_returnRepresentation) {
        sql = QStringLiteral("WITH _written AS (%1 RETURNING *) "
                             "SELECT coalesce(json_agg(_written), '[]'::json)::text FROM _written")
                  .arg(sql);
    }
    return SqlStatement{sql, {PgParam::utf8(m_rowsJson)}};
}

} // namespace lirn::backend
