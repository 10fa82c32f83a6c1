#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lirn::backend {

class PgResult;

// Query results as CSV (RFC 4180): a header of column names, then one line per row, lines ending
// in CRLF, UTF-8. Fields holding a comma, a quote or a line break are quoted with quotes doubled;
// SQL NULL is an empty field and an empty text a quoted one.
//
// Spreadsheets run a cell that starts with "=", "+", "-", "@", a tab or a carriage return as a
// formula, so such a text cell is written with a leading "'", the usual neutral form (columns of
// numbers, instants and ids are written as they are).
class CsvExport
{
public:
    static QByteArray fromResult(const PgResult& result);
    // One field as written; `freeText` when the value is text a user typed.
    static QString field(const std::optional<QString>& value, bool freeText);
};

} // namespace lirn::backend
