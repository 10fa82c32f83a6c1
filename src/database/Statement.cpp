#include "database/Statement.h"

#include <sqlite3.h>

namespace lirn {

namespace {

int bindValue(sqlite3_stmt* statement, int index, const SqlValue& value)
{
    return std::visit(
        [statement, index](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return sqlite3_bind_null(statement, index);
            } else if constexpr (std::is_same_v<T, QString>) {
                // The full byte length, so an embedded NUL is stored rather than ending the text.
                const QByteArray bytes = v.toUtf8();
                return sqlite3_bind_text64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
            } else if constexpr (std::is_same_v<T, qint64>) {
                return sqlite3_bind_int64(statement, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(statement, index, v);
            } else {
                return sqlite3_bind_int64(statement, index, v ? 1 : 0);
            }
        },
        value);
}

SqlValue columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (!text) {
            return {};
        }
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    default: // NULL and BLOB
        return {};
    }
}

} // namespace

Statement::Statement(sqlite3* db, const QByteArray& sql)
{
    // Persistent: the manager keeps its statements for reuse.
    m_prepareResult = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                         &m_handle, nullptr);
}

Statement::~Statement()
{
    sqlite3_finalize(m_handle);
}

int Statement::bind(const SqlParameters& parameters)
{
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (bindValue(m_handle, int(i) + 1, parameters[i]) != SQLITE_OK) {
            return int(i);
        }
    }
    return -1;
}

int Statement::step()
{
    return sqlite3_step(m_handle);
}

void Statement::reset()
{
    if (!m_handle) {
        return;
    }
    sqlite3_reset(m_handle);
    sqlite3_clear_bindings(m_handle);
}

QStringList Statement::columnNames() const
{
    QStringList names;
    const int count = sqlite3_column_count(m_handle);
    for (int column = 0; column < count; ++column) {
        names.append(QString::fromUtf8(sqlite3_column_name(m_handle, column)));
    }
    return names;
}

SqlRow Statement::readRow(const std::shared_ptr<const SqlRow::Columns>& columns) const
{
    QList<SqlValue> values;
    const int count = sqlite3_column_count(m_handle);
    values.reserve(count);
    for (int column = 0; column < count; ++column) {
        values.append(columnValue(m_handle, column));
    }
    return SqlRow(columns, std::move(values));
}

} // namespace lirn
