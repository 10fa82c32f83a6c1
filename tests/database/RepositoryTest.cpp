#include "RepositoryTest.h"

#include "core/UuidText.h"

namespace lirn::test {

QUuid RepositoryTest::uuid(int n)
{
    return *UuidText::parse(idText(n));
}

QString RepositoryTest::idText(int n)
{
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

QStringList RepositoryTest::queued() const
{
    QStringList entries;
    for (const SqlRow& entry : db->query(QStringLiteral("SELECT table_name, record_id FROM sync_queue"))) {
        entries << *entry.text(QStringLiteral("table_name")) + u'/' +
                       *entry.text(QStringLiteral("record_id"));
    }
    entries.sort();
    return entries;
}

SqlRow RepositoryTest::row(const QString& table, const QString& id) const
{
    return db->query(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id}).value(0);
}

qint64 RepositoryTest::scalar(const QString& sql, const SqlParameters& parameters) const
{
    const QList<SqlRow> rows = db->query(QStringLiteral("SELECT (%1) AS v").arg(sql), parameters);
    EXPECT_EQ(rows.size(), 1) << sql.toStdString();
    return rows.value(0).integer(QStringLiteral("v")).value_or(-1);
}

void RepositoryTest::exec(const QString& sql, const SqlParameters& parameters) const
{
    EXPECT_TRUE(db->execute(sql, parameters)) << sql.toStdString();
}

SqlRow RepositoryTest::selectRow(const Columns& columns) const
{
    QStringList expressions;
    for (const auto& [name, expression] : columns) {
        expressions << expression + QStringLiteral(" AS ") + name;
    }
    const QList<SqlRow> rows = db->query(QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")));
    EXPECT_EQ(rows.size(), 1) << expressions.join(", ").toStdString();
    return rows.value(0);
}

RepositoryTest::Columns with(RepositoryTest::Columns base, const QString& column, const QString& expression)
{
    if (expression.isEmpty()) {
        base.erase(column);
    } else {
        base[column] = expression;
    }
    return base;
}

} // namespace lirn::test
