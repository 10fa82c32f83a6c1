#pragma once

#include "database/DatabaseManager.h"

#include <QTemporaryDir>

#include <memory>

// A user's database file in a fresh folder, removed afterwards: WAL mode and all, as the app
// opens it.
struct FileDatabase
{
    QTemporaryDir dir;
    std::shared_ptr<lirn::DatabaseManager> db =
        std::make_shared<lirn::DatabaseManager>(dir.filePath("productivity.db"));
};
