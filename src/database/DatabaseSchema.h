#pragma once

#include <QString>

namespace lirn {

class DatabaseManager;

// Brings a database to the current schema: creates what is missing, then migrates tables made by
// earlier versions. Runs on every open; each step either tests for its column first or is guarded
// by a flag in sync_metadata, so a second run changes nothing.
class DatabaseSchema
{
public:
    explicit DatabaseSchema(DatabaseManager& db);

    void createTables();
    // True when the column exists or was added.
    bool addColumnIfNeeded(const QString& column, const QString& definition, const QString& table);
    void migrateLegacyHabitsTable();
    void normalizeUUIDs();

private:
    void createEntityTables();
    void addMigratedColumns();
    void runFlagged(const QString& flag, const QStringList& statements);
    bool hasColumn(const QString& table, const QString& column);
    bool rebuildLegacyHabits();
    // Upper-cases one column; false when some row could not be changed for a reason other than
    // its upper-case form being taken already.
    bool upperCaseColumn(const QString& table, const QString& column, const QString& scope);
    bool upperCaseRowByRow(const QString& table, const QString& column, const QString& scope);

    DatabaseManager& m_db;
};

} // namespace lirn
