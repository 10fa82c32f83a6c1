#include "SchemaInstaller.h"

#include "PgConnection.h"

#include "core/Log.h"

#include <QFile>

namespace lirn::backend {

bool SchemaInstaller::install(PgConnection& connection)
{
    // Several backends may start on one database at once; the lock keeps their DDL apart.
    PgTransaction transaction(connection);
    const PgResult lock = connection.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7354201)"));
    if (!lock.ok()) {
        Log::write(
            QStringLiteral("❌ [Backend] Cannot lock the database for the schema: %1").arg(lock.message()));
        return false;
    }
    const bool applied = apply(connection, ":/sql/local-auth.sql") && apply(connection, ":/schema.sql") &&
                         apply(connection, ":/supabase-policies.sql");
    if (!applied || !transaction.commit().ok()) {
        return false;
    }
    return rowSecurityHolds(connection);
}

bool SchemaInstaller::apply(PgConnection& connection, const char* resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        Log::write(QStringLiteral("❌ [Backend] Missing built-in SQL %1").arg(QLatin1String(resource)));
        return false;
    }
    const PgResult result = connection.exec(QString::fromUtf8(file.readAll()));
    if (!result.ok()) {
        Log::write(QStringLiteral("❌ [Backend] Applying %1 failed: %2")
                       .arg(QLatin1String(resource), result.message()));
        return false;
    }
    return true;
}

bool SchemaInstaller::rowSecurityHolds(PgConnection& connection)
{
    const PgResult result =
        connection.exec(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'authenticated' AND "
                                       "NOT rolsuper AND NOT rolbypassrls"));
    if (!result.ok() || result.text(0, 0) != u"1") {
        Log::write(QStringLiteral(
            "❌ [Backend] The role \"authenticated\" is missing or bypasses row-level security"));
        return false;
    }
    return true;
}

} // namespace lirn::backend
