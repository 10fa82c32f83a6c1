#include "StoreTest.h"

#include <algorithm>

namespace lirn::test {

QUuid StoreTest::uuid(int n)
{
    return QUuid(idText(n));
}

QString StoreTest::idText(int n)
{
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

QStringList StoreTest::queued() const
{
    QStringList entries;
    for (const SqlRow& row : db->query(QStringLiteral("SELECT table_name, record_id FROM sync_queue"))) {
        entries << *row.text(QStringLiteral("table_name")) + u'/' + *row.text(QStringLiteral("record_id"));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

qint64 StoreTest::scalar(const QString& sql, const SqlParameters& parameters) const
{
    const QList<SqlRow> rows = db->query(QStringLiteral("SELECT (%1) AS result").arg(sql), parameters);
    return rows.isEmpty() ? -1 : rows.first().integer(QStringLiteral("result")).value_or(-1);
}

void StoreTest::exec(const QString& sql, const SqlParameters& parameters) const
{
    ASSERT_TRUE(db->execute(sql, parameters)) << sql.toStdString();
}

void StoreTest::failOn(const QString& table, const QString& operation) const
{
    exec(QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(table, operation));
}

} // namespace lirn::test
