#include "database/RowReader.h"

#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/UuidText.h"

namespace lirn {

RowReader::RowReader(const SqlRow& row)
    : m_row(row)
{}

void RowReader::fail(const QString& reason)
{
    if (m_error.isEmpty()) {
        m_error = reason;
    }
}

template<typename T>
T RowReader::required(const QString& column, const std::optional<T>& value, const char* expected)
{
    if (!value) {
        fail(QStringLiteral("%1 is not %2").arg(column, QLatin1String(expected)));
        return T{};
    }
    return *value;
}

QUuid RowReader::id(const QString& column)
{
    return required(column, optionalId(column), "an id");
}

QString RowReader::text(const QString& column)
{
    return required(column, optionalText(column), "a text");
}

QDateTime RowReader::instant(const QString& column)
{
    return required(column, optionalInstant(column), "an instant");
}

qint64 RowReader::integer(const QString& column)
{
    return required(column, optionalInteger(column), "an integer");
}

std::optional<QUuid> RowReader::optionalId(const QString& column) const
{
    const auto text = m_row.text(column);
    return text ? UuidText::parse(*text) : std::nullopt;
}

std::optional<QString> RowReader::optionalText(const QString& column) const
{
    return m_row.text(column);
}

std::optional<QDateTime> RowReader::optionalInstant(const QString& column) const
{
    const auto text = m_row.text(column);
    return text ? IsoDate::parse(*text, IsoDate::Fraction::Required) : std::nullopt;
}

std::optional<QDateTime> RowReader::optionalDayStart(const QString& column) const
{
    const auto text = m_row.text(column);
    const auto day = text ? DayCalendar::parseDayKey(*text) : std::nullopt;
    return day ? std::optional(DayCalendar::startOfDay(*day)) : std::nullopt;
}

std::optional<qint64> RowReader::optionalInteger(const QString& column) const
{
    return m_row.integer(column);
}

std::optional<double> RowReader::optionalReal(const QString& column) const
{
    return m_row.real(column);
}

bool RowReader::flag(const QString& column) const
{
    return optionalInteger(column).value_or(0) != 0;
}

} // namespace lirn
