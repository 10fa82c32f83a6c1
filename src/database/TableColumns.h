#pragma once

#include "database/SqlValue.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace lirn {

// A remote row in local form: column name to the value to store.
using RemoteValues = QHash<QString, SqlValue>;

// One record table's columns as its repository pushes and merges them (sync_status aside), kept
// in one place so that the schema, the push and the pull's merge cannot drift apart.
struct TableColumns
{
    QString table;
    // id first.
    QStringList names;
    // Written when a remote row is inserted; a newer remote row leaves them as stored.
    QStringList insertOnly = {};
    // NOT NULL columns that an older server's row may lack: absent (NULL) keeps the stored value
    // and is 0 in a new row.
    QStringList keptWhenAbsent = {};
};

} // namespace lirn
