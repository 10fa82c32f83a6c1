#include "RestUpsert.h"

#include "TableCatalog.h"
#include "UrlEncodedForm.h"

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
                                             const QJsonObject& row)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (catalog.kindOf(table, it.key()) == TableCatalog::ValueKind::Other) {
            continue;
        }
        if (it->isString() && isNonFiniteWord(it->toString())) {
            return PostgrestError{400, QStringLiteral("22023"),
                                  QStringLiteral("invalid input value for column \"%1\"").arg(it.key()),
                                  QStringLiteral("\"%1\" is not a finite value").arg(it->toString()),
                                  std::nullopt};
        }
    }
    return std::nullopt;
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Index just past the object or array that starts at `start`, or -1 when the text ends first.
// Only strings and nesting are followed; the object's own text is checked by a JSON parser.
qsizetype endOfValue(QByteArrayView text, qsizetype start)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

struct RowTexts
{
    bool isArray = false;
    QList<QByteArrayView> rows;
};

// The text of each row of a body that is an array of objects, or one object. Parsing the rows one
// at a time keeps a large body from being held a second time as one parsed document. Nothing
// when anything between the rows is not JSON or an element is not an object.
std::optional<RowTexts> splitRows(QByteArrayView body)
{
    RowTexts split;
    qsizetype i = 0;
    const auto skipSpace = [&] {
        while (i < body.size() && isJsonSpace(body[i])) {
            ++i;
        }
    };
    const auto takeObject = [&] {
        if (i >= body.size() || body[i] != '{') {
            return false;
        }
        const qsizetype end = endOfValue(body, i);
        if (end < 0) {
            return false;
        }
        split.rows.append(body.sliced(i, end - i));
        i = end;
        skipSpace();
        return true;
    };
    skipSpace();
    split.isArray = i < body.size() && body[i] == '[';
    if (!split.isArray) {
        return takeObject() && i == body.size() ? std::optional(split) : std::nullopt;
    }
    ++i;
    skipSpace();
    // Each comma must be followed by another object.
    if (i < body.size() && body[i] != ']') {
        while (true) {
            if (!takeObject()) {
                return std::nullopt;
            }
            if (i >= body.size() || body[i] != ',') {
                break;
            }
            ++i;
            skipSpace();
        }
    }
    if (i >= body.size() || body[i] != ']') {
        return std::nullopt;
    }
    ++i;
    skipSpace();
    return i == body.size() ? std::optional(split) : std::nullopt;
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
    const std::optional<RowTexts> split = splitRows(body);
    if (!split) {
        return invalidBody(QStringLiteral("Empty or invalid json"));
    }
    // Errors rank as they would for the body parsed whole: invalid JSON anywhere first, then rows
    // with other keys, unknown columns and values that are not finite.
    QStringList keys;
    bool keysDiffer = false;
    std::optional<PostgrestError> nonFinite;
    for (const QByteArrayView text : split->rows) {
        QJsonParseError parseError;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            return invalidBody(QStringLiteral("Empty or invalid json"));
        }
        const QJsonObject row = document.object();
        const QStringList rowKeys = sortedKeys(row);
        if (text.data() == split->rows.first().data()) {
            keys = rowKeys;
        }
        keysDiffer = keysDiffer || rowKeys != keys;
        if (!nonFinite) {
            nonFinite = nonFiniteValue(catalog, m_table, row);
        }
    }
    if (keysDiffer) {
        return invalidBody(QStringLiteral("All object keys must match"));
    }
    for (const QString& key : keys) {
        if (!catalog.hasColumn(m_table, key)) {
            return PostgrestError{400, QStringLiteral("PGRST204"),
                                  QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                                      .arg(key, m_table),
                                  std::nullopt, std::nullopt};
        }
    }
    if (nonFinite) {
        return nonFinite;
    }
    m_columns = keys;
    // The client's own text goes to PostgreSQL, so numbers keep every digit they were sent with;
    // shared, not copied.
    m_rowsJson = split->isArray ? body : '[' + body + ']';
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
