#include "RestQuery.h"

#include "TableCatalog.h"
#include "UrlEncodedForm.h"

#include <QHash>
#include <QRegularExpression>

namespace lirn::backend {

namespace {

const QHash<QString, QString>& filterOperators()
{
    static const QHash<QString, QString> operators{
        {QStringLiteral("eq"), QStringLiteral("=")},   {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("gte"), QStringLiteral(">=")}, {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("lte"), QStringLiteral("<=")},
    };
    return operators;
}

bool isReserved(const QString& name)
{
    return name == u"select" || name == u"order" || name == u"limit" || name == u"offset";
}

} // namespace

std::variant<RestQuery, PostgrestError> RestQuery::parse(const TableCatalog& catalog, const QString& table,
                                                         const UrlEncodedForm& query)
{
    RestQuery parsed;
    parsed.m_table = table;
    for (const auto& [name, value] : query.items()) {
        std::optional<PostgrestError> error;
        if (name == u"select") {
            error = parsed.parseSelect(catalog, value);
        } else if (name == u"order") {
            error = parsed.parseOrder(catalog, value);
        } else if (name == u"limit") {
            qint64 limit = 0;
            error = parseCount(name, value, limit);
            parsed.m_limit = limit;
        } else if (name == u"offset") {
            error = parseCount(name, value, parsed.m_offset);
        } else if (!isReserved(name)) {
            error = parsed.parseFilter(catalog, name, value);
        }
        if (error) {
            return *error;
        }
    }
    return parsed;
}

std::optional<PostgrestError> RestQuery::parseSelect(const TableCatalog& catalog, const QString& text)
{
    m_select.clear();
    const QStringList names = text.split(u',');
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        if (name == u"*" && names.size() == 1) {
            return std::nullopt;
        }
        if (name.isEmpty() || name == u"*") {
            return PostgrestError::parseFailure(
                QStringLiteral("failed to parse select parameter (%1)").arg(text));
        }
        if (!catalog.hasColumn(m_table, name)) {
            return PostgrestError::undefinedColumn(m_table, name);
        }
        m_select.append(TableCatalog::quoted(name));
    }
    return std::nullopt;
}

std::optional<PostgrestError> RestQuery::parseOrder(const TableCatalog& catalog, const QString& text)
{
    m_orderTerms.clear();
    for (const QString& term : text.split(u',')) {
        QStringList parts = term.trimmed().split(u'.');
        const QString column = parts.takeFirst();
        QString direction = QStringLiteral("ASC");
        QString nulls;
        for (const QString& modifier : parts) {
            if (modifier == u"asc" || modifier == u"desc") {
                direction = modifier.toUpper();
            } else if (modifier == u"nullsfirst" || modifier == u"nullslast") {
                nulls = modifier == u"nullsfirst" ? QStringLiteral(" NULLS FIRST")
                                                  : QStringLiteral(" NULLS LAST");
            } else {
                return PostgrestError::parseFailure(QStringLiteral("failed to parse order (%1)").arg(text));
            }
        }
        if (column.isEmpty()) {
            return PostgrestError::parseFailure(QStringLiteral("failed to parse order (%1)").arg(text));
        }
        if (!catalog.hasColumn(m_table, column)) {
            return PostgrestError::undefinedColumn(m_table, column);
        }
        m_orderTerms.append(TableCatalog::quoted(column) + u' ' + direction + nulls);
    }
    return std::nullopt;
}

std::optional<PostgrestError> RestQuery::parseFilter(const TableCatalog& catalog, const QString& column,
                                                     const QString& text)
{
    if (!catalog.hasColumn(m_table, column)) {
        return PostgrestError::undefinedColumn(m_table, column);
    }
    const qsizetype dot = text.indexOf(u'.');
    const QString op = dot < 0 ? QString() : text.left(dot);
    if (!filterOperators().contains(op)) {
        return PostgrestError::parseFailure(QStringLiteral("failed to parse filter (%1)").arg(text),
                                            QStringLiteral("supported operators: eq, gt, gte, lt, lte"));
    }
    const QString value = text.mid(dot + 1);
    // The database takes text up to a NUL only: the filter would compare a shorter value.
    if (value.contains(QChar(0))) {
        return PostgrestError::parseFailure(QStringLiteral("failed to parse filter (%1)").arg(column),
                                            QStringLiteral("a filter value cannot contain a NUL character"));
    }
    m_filters.append({TableCatalog::quoted(column), filterOperators().value(op), value});
    return std::nullopt;
}

std::optional<PostgrestError> RestQuery::parseCount(const QString& name, const QString& text, qint64& target)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch()) {
        return PostgrestError::parseFailure(
            QStringLiteral("failed to parse %1 parameter (%2)").arg(name, text));
    }
    target = text.toLongLong();
    return std::nullopt;
}

SqlStatement RestQuery::statement(qint64 rowCap) const
{
    SqlStatement statement;
    QStringList conditions;
    for (const Filter& filter : m_filters) {
        statement.params.append(filter.value);
        conditions.append(
            QStringLiteral("%1 %2 $%3").arg(filter.column, filter.sqlOperator).arg(statement.params.size()));
    }
    QString inner = QStringLiteral("SELECT %1 FROM public.%2")
                        .arg(m_select.isEmpty() ? QStringLiteral("*") : m_select.join(QStringLiteral(", ")),
                             TableCatalog::quoted(m_table));
    if (!conditions.isEmpty()) {
        inner += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    if (!m_orderTerms.isEmpty()) {
        inner += QStringLiteral(" ORDER BY ") + m_orderTerms.join(QStringLiteral(", "));
    }
    // The cap truncates silently, as a hosted project's max-rows setting does.
    const qint64 limit = m_limit ? std::min(*m_limit, rowCap) : rowCap;
    statement.params.append(QString::number(limit));
    statement.params.append(QString::number(m_offset));
    inner += QStringLiteral(" LIMIT $%1::bigint OFFSET $%2::bigint")
                 .arg(statement.params.size() - 1)
                 .arg(statement.params.size());
    statement.sql =
        QStringLiteral("SELECT coalesce(json_agg(_rows), '[]'::json)::text, count(*) FROM (%1) _rows")
            .arg(inner);
    return statement;
}

} // namespace lirn::backend
