#pragma once

#include "PostgrestError.h"
#include "SqlStatement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace lirn::backend {

class TableCatalog;
class UrlEncodedForm;

// A REST insert into one table as PostgREST takes it: a JSON array of objects (or one object)
// whose keys are all columns of the table and the same in every object; with
// "Prefer: resolution=merge-duplicates" it becomes an upsert on on_conflict (only "id"), with
// "resolution=ignore-duplicates" rows that exist are skipped. PostgreSQL converts the values
// from the JSON itself, so an ill-typed value fails as it would on a real project.
class RestUpsert
{
public:
    static std::variant<RestUpsert, PostgrestError> parse(const TableCatalog& catalog, const QString& table,
                                                          const UrlEncodedForm& query,
                                                          const QByteArray& prefer, const QByteArray& body);

    // Nothing when the body holds no row. With return=representation the statement answers
    // one text: the JSON array of the rows written.
    std::optional<SqlStatement> statement() const;
    bool returnsRepresentation() const { return m_returnRepresentation; }

private:
    enum class Resolution
    {
        None,
        MergeDuplicates,
        IgnoreDuplicates
    };

    std::optional<PostgrestError> parseBody(const TableCatalog& catalog, const QByteArray& body);
    void parsePrefer(const QByteArray& prefer);

    QString m_table;
    QStringList m_columns;
    QByteArray m_rowsJson;
    Resolution m_resolution = Resolution::None;
    bool m_returnRepresentation = false;
};

} // namespace lirn::backend
