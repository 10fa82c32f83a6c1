#include "database/EntityTable.h"

#include "core/Clock.h"
#include "core/IsoDate.h"
#include "core/Log.h"
#include "core/UuidText.h"
#include "database/Transaction.h"

namespace lirn {

EntityTable::EntityTable(std::shared_ptr<DatabaseManager> db, QString name)
    : m_db(std::move(db))
    , m_name(std::move(name))
{
    Q_ASSERT(DatabaseManager::isEntityTable(m_name));
}

void EntityTable::enqueue(const QUuid& id) const
{
    m_db->enqueueForSync(m_name, UuidText::format(id));
}

QList<SqlRow> EntityTable::activeRowById(const QUuid& id) const
{
    return m_db->query(
        QStringLiteral("SELECT * FROM %1 WHERE id = ? AND deleted_at IS NULL LIMIT 1").arg(m_name),
        {UuidText::format(id)});
}

bool EntityTable::softDelete(const QUuid& id) const
{
    const QString now = IsoDate::format(Clock::now());
    const bool ok =
        m_db->execute(QStringLiteral("UPDATE %1 SET deleted_at = ?, updated_at = ?, sync_status = 'pending'\n"
                                     "WHERE id = ?")
                          .arg(m_name),
                      {now, now, UuidText::format(id)});
    if (ok) {
        enqueue(id);
    }
    return ok;
}

bool EntityTable::updateSortOrders(const QList<QUuid>& ids) const
{
    const QString sql = QStringLiteral("UPDATE %1 SET sort_order = ? WHERE id = ?").arg(m_name);
    Transaction transaction(*m_db);
    for (qsizetype position = 0; position < ids.size(); ++position) {
        if (!m_db->execute(sql, {qint64(position), UuidText::format(ids[position])})) {
            break; // the transaction is spoilt already; the rest would only be rolled back
        }
    }
    return transaction.commit();
}

void EntityTable::logSkipped(const SqlRow& row, const QString& reason) const
{
    Log::write(QStringLiteral("⚠️ [DB] Skipped an unreadable %1 row (id %2): %3")
                   .arg(m_name, Log::printable(row.text(QStringLiteral("id")).value_or(QStringLiteral("?"))),
                        Log::printable(reason)));
}

} // namespace lirn
