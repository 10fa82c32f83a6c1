#pragma once

#include "PgConnection.h"

#include <QString>

namespace lirn::backend {

// SQL text whose identifiers all come from the table catalog, and the values bound to it.
struct SqlStatement
{
    QString sql;
    PgParams params;
};

} // namespace lirn::backend
