#pragma once

#include "database/SqlRow.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// Reads the columns of one row into a record. A required column that is missing, NULL, of the
// wrong kind or unparsable marks the read failed (the first reason is kept); an optional one
// then simply gives nothing. Instants must be the stored form with fractional seconds.
class RowReader
{
public:
    explicit RowReader(const SqlRow& row);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    void fail(const QString& reason);

    QUuid id(const QString& column);
    QString text(const QString& column);
    QDateTime instant(const QString& column);
    qint64 integer(const QString& column);

    std::optional<QUuid> optionalId(const QString& column) const;
    std::optional<QString> optionalText(const QString& column) const;
    std::optional<QDateTime> optionalInstant(const QString& column) const;
    // The start of a "yyyy-MM-dd" day in the local time zone.
    std::optional<QDateTime> optionalDayStart(const QString& column) const;
    std::optional<qint64> optionalInteger(const QString& column) const;
    std::optional<double> optionalReal(const QString& column) const;
    // An integer, true when not 0; false when missing or not an integer.
    bool flag(const QString& column) const;

    // The record when every required column read; otherwise nothing and the reason in *error.
    template<typename Record> std::optional<Record> finish(Record record, QString* error) const
    {
        if (!ok()) {
            if (error) {
                *error = m_error;
            }
            return std::nullopt;
        }
        return record;
    }

private:
    template<typename T>
    T required(const QString& column, const std::optional<T>& value, const char* expected);

    const SqlRow& m_row;
    QString m_error;
};

} // namespace lirn
