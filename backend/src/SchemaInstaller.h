#pragma once

namespace lirn::backend {

class PgConnection;

// Brings the database up to date at start: the local stand-in for Supabase's auth schema,
// then schema.sql and supabase-policies.sql, exactly the files a Supabase project is given.
class SchemaInstaller
{
public:
    static bool install(PgConnection& connection);

private:
    static bool apply(PgConnection& connection, const char* resource);
    // Refuses to serve when the REST role would bypass row-level security.
    static bool rowSecurityHolds(PgConnection& connection);
};

} // namespace lirn::backend
