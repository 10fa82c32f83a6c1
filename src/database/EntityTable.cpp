/*
 * Wraps one entity table, described by TableColumns, over a shared DatabaseManager. Local saves
 * and soft deletes commit in one transaction with the row's sync queue entry. Batch reads by id
 * feed pushing. Pulled rows are written through an upsert whose SQL is built once in the
 * constructor. Ids are stored in the text form given by UuidText::format.
 */
#include "database/EntityTable.h"

#include "core/Clock.h"
#include "core/IsoDate.h"
#include "core/JsonArrayText.h"
#include "core/Log.h"
#include "core/UuidText.h"
#include "database/Transaction.h"

namespace lirn {

// remoteUpsertSql reads m_columns, so m_columns must be initialized before m_remoteUpsert, which
// C++ settles by declaration order in the class. The asserts require id as the first column,
// because the upsert binds it as ?1, leaves it out of the update and conflicts on it.
EntityTable::EntityTable(std::shared_ptr<DatabaseManager> db, const TableColumns& columns)
    : m_db(std::move(db))
    , m_columns(columns)
    , m_remoteUpsert(remoteUpsertSql())
{
    Q_ASSERT(DatabaseManager::isEntityTable(m_columns.table));
    Q_ASSERT(m_columns.names.value(0) == u"id");
}

// Soft-deleted rows count as absent.
QList<SqlRow> EntityTable::activeRowById(const QUuid& id) const
{
    return m_db->query(
        QStringLiteral("SELECT * FROM %1 WHERE id = ? AND deleted_at IS NULL LIMIT 1").arg(m_columns.table),
        {UuidText::format(id)});
}

// Returns the commit result, so a failed write or commit reports false.
bool EntityTable::writeQueued(const QString& storedId, const std::function<bool()>& write) const
{
    Transaction transaction(*m_db);
    // The queue entry is skipped once the write failed: the transaction is spoilt already.
    if (write()) {
        m_db->enqueueForSync(m_columns.table, storedId);
    }
    return transaction.commit();
}

// The existence check runs inside the same transaction as the write it chooses.
bool EntityTable::save(const QUuid& id, const std::function<bool()>& insert,
                       const std::function<bool()>& update) const
{
    return writeQueued(UuidText::format(id),
                       [&] { return activeRowById(id).isEmpty() ? insert() : update(); });
}

// One timestamp serves both columns, so deleted_at equals updated_at. The row stays in the table,
// marked pending.
bool EntityTable::softDelete(const QUuid& id) const
{
    const QString now = IsoDate::format(Clock::now());
    return writeQueued(UuidText::format(id), [&] {
        return m_db->execute(
            QStringLiteral("UPDATE %1 SET deleted_at = ?, updated_at = ?, sync_status = 'pending'\n"
                           "WHERE id = ?")
                .arg(m_columns.table),
            {now, now, UuidText::format(id)});
    });
}

// List position becomes sort_order: [A, B, C] gives 0, 1, 2. An id with no row updates nothing and
// still counts as success.
bool EntityTable::updateSortOrders(const QList<QUuid>& ids) const
{
    const QString sql = QStringLiteral("UPDATE %1 SET sort_order = ? WHERE id = ?").arg(m_columns.table);
    Transaction transaction(*m_db);
    for (qsizetype position = 0; position < ids.size(); ++position) {
        if (!m_db->execute(sql, {qint64(position), UuidText::format(ids[position])})) {
            break; // the transaction is spoilt already; the rest would only be rolled back
        }
    }
    return transaction.commit();
}

// Returns nullopt both when the query fails and when no row has that id.
std::optional<SqlRow> EntityTable::pushRow(const QString& storedId) const
{
    const std::optional<QHash<QString, SqlRow>> rows = pushRows({storedId});
    if (!rows || !rows->contains(storedId)) {
        return std::nullopt;
    }
    return rows->value(storedId);
}

// The ids travel as one parameter that json_each reads back: one statement text whatever their
// number, so that the prepared statement is reused.
template<typename Value, typename Project>
std::optional<QHash<QString, Value>>
EntityTable::readById(const QString& selected, const QStringList& storedIds, Project project) const
{
    // An empty id list returns an empty map without querying. nullopt means the query failed, not
    // that nothing matched. Rows whose id cannot be read are left out.
    QHash<QString, Value> byId;
    if (storedIds.isEmpty()) {
        return byId;
    }
    const std::optional<QList<SqlRow>> rows =
        m_db->tryQuery(QStringLiteral("SELECT %1 FROM %2 WHERE id IN (SELECT value FROM json_each(?))")
                           .arg(selected, m_columns.table),
                       {JsonArrayText::encode(storedIds)});
    if (!rows) {
        return std::nullopt;
    }
    byId.reserve(rows->size());
    for (const SqlRow& row : *rows) {
        if (const std::optional<QString> id = row.text(QStringLiteral("id"))) {
            byId.insert(*id, project(row));
        }
    }
    return byId;
}

std::optional<QHash<QString, SqlRow>> EntityTable::pushRows(const QStringList& storedIds) const
{
    // Columns come back in the order of m_columns.names.
    return readById<SqlRow>(m_columns.names.join(QStringLiteral(", ")), storedIds,
                            [](const SqlRow& row) { return row; });
}

std::optional<QHash<QString, std::optional<QString>>>
EntityTable::storedUpdatedAts(const QStringList& storedIds) const
{
    // A present key with nullopt means updated_at is NULL; a missing key means no row exists.
    return readById<std::optional<QString>>(
        QStringLiteral("id, updated_at"), storedIds,
        [](const SqlRow& row) { return row.text(QStringLiteral("updated_at")); });
}

// Numbered parameters, one per column in list order, so that a kept-when-absent column binds
// once for both its insert and its update.
QString EntityTable::remoteUpsertSql() const
{
    const QString& table = m_columns.table;
    QStringList inserted;
    QStringList updated;
    for (qsizetype i = 0; i < m_columns.names.size(); ++i) {
        const QString& column = m_columns.names[i];
        const QString parameter = QStringLiteral("?%1").arg(i + 1);
        const bool kept = m_columns.keptWhenAbsent.contains(column);
        inserted.append(kept ? QStringLiteral("COALESCE(%1, 0)").arg(parameter) : parameter);
        if (i == 0 || m_columns.insertOnly.contains(column)) {
            continue;
        }
        updated.append(kept ? QStringLiteral("%1 = COALESCE(%2, %3.%1)").arg(column, parameter, table)
                            : QStringLiteral("%1 = excluded.%1").arg(column));
    }
    updated.append(QStringLiteral("sync_status = 'synced'"));
    return QStringLiteral("INSERT INTO %1 (%2, sync_status)\nVALUES (%3, 'synced')\n"
                          "ON CONFLICT(id) DO UPDATE SET %4")
        .arg(table, m_columns.names.join(QStringLiteral(", ")), inserted.join(QStringLiteral(", ")),
             updated.join(QStringLiteral(", ")));
}

// Parameters follow names order to match ?1..?N. An absent kept column binds null, so an insert
// stores 0 and an update keeps the stored value. Any other absent column rejects the row. named
// differing from values.size() means the row carries an extra key.
bool EntityTable::applyRemoteRow(const RemoteValues& values) const
{
    SqlParameters parameters;
    parameters.reserve(size_t(m_columns.names.size()));
    qsizetype named = 0;
    for (const QString& column : m_columns.names) {
        const auto found = values.constFind(column);
        if (found != values.cend()) {
            ++named;
            parameters.push_back(*found);
        } else if (m_columns.keptWhenAbsent.contains(column)) {
            parameters.push_back(SqlValue{});
        } else {
            Log::write(
                QStringLiteral("❌ [DB] A remote %1 row lacks %2 - not written").arg(m_columns.table, column));
            return false;
        }
    }
    if (named != values.size()) {
        Log::write(
            QStringLiteral("❌ [DB] A remote %1 row names a column the table does not keep - not written")
                .arg(m_columns.table));
        return false;
    }
    // The log uses the first parameter as the id when it is text, and "?" otherwise.
    if (!m_db->execute(m_remoteUpsert, parameters)) {
        Log::write(QStringLiteral("❌ [Pull] %1/%2 - upsert failed")
                       .arg(m_columns.table, Log::printable(std::get_if<QString>(&parameters[0])
                                                                ? std::get<QString>(parameters[0])
                                                                : QStringLiteral("?"))));
        return false;
    }
    return true;
}

// The row's id, or "?" when unreadable, and the reason go through Log::printable before being
// logged.
void EntityTable::logSkipped(const SqlRow& row, const QString& reason) const
{
    Log::write(QStringLiteral("⚠️ [DB] Skipped an unreadable %1 row (id %2): %3")
                   .arg(m_columns.table,
                        Log::printable(row.text(QStringLiteral("id")).value_or(QStringLiteral("?"))),
                        Log::printable(reason)));
}

} // namespace lirn
