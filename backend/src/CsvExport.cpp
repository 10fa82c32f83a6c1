#include "CsvExport.h"

#include "PgResult.h"

#include <QStringList>

namespace lirn::backend {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool startsLikeFormula(const QString& text)
{
    static const QString leaders = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && leaders.contains(text.front());
}

bool needsQuotes(const QString& text)
{
    return text.isEmpty() || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
           text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

QByteArray CsvExport::fromResult(const PgResult& result)
{
    const int columns = result.columnCount();
    QStringList header;
    for (int column = 0; column < columns; ++column) {
        header.append(field(result.columnName(column), false));
    }
    QString csv = header.join(QLatin1Char(',')) + kLineEnd;
    for (int row = 0; row < result.rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < columns; ++column) {
            const std::optional<QString> value =
                result.isNull(row, column) ? std::nullopt : std::optional(result.text(row, column));
            fields.append(field(value, result.isTextColumn(column)));
        }
        csv += fields.join(QLatin1Char(',')) + kLineEnd;
    }
    return csv.toUtf8();
}

QString CsvExport::field(const std::optional<QString>& value, bool freeText)
{
    if (!value) {
        return {};
    }
    QString text = *value;
    if (freeText && startsLikeFormula(text)) {
        text.prepend(QLatin1Char('\''));
    }
    if (!needsQuotes(text)) {
        return text;
    }
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace lirn::backend
