#pragma once

#include "database/SqlValue.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace lirn {

// The field readers of one row pulled from the backend. A missing key and JSON null read alike as
// absent. Instants arrive in PostgreSQL's form (any fraction, an offset) and are handed on in the
// stored form: UTC, milliseconds, "Z".
class RemoteRow
{
public:
    explicit RemoteRow(QJsonObject row);

    const QJsonObject& json() const { return m_row; }
    // Present and not JSON null.
    bool has(const QString& key) const;

    // An instant column that must hold a value: the stored form of an instant; other text as sent;
    // anything else the current instant.
    QString dateField(const QString& key) const;
    QString stringField(const QString& key, const QString& fallback) const;
    // An integer as is, a number with a fraction truncated toward zero (the fallback when it lies
    // outside 64 bits), true and false as 1 and 0; anything else the fallback.
    qint64 intField(const QString& key, qint64 fallback) const;
    std::optional<qint64> optionalIntField(const QString& key) const;
    double doubleField(const QString& key, double fallback) const;
    // 1 when intField(key, 0) is not 0, else 0.
    qint64 flag(const QString& key) const;
    // The value as it binds (absent as NULL); nothing for an array or object, which cannot bind.
    std::optional<SqlValue> raw(const QString& key) const;
    // raw() for an optional instant column: an instant in the stored form, other values as raw.
    std::optional<SqlValue> instant(const QString& key) const;
    // An id as stored (upper case); NULL when it is not text.
    SqlValue upper(const QString& key) const;
    // A list kept as JSON text: text as sent, an array as its compact JSON text, else the fallback.
    QString jsonTextField(const QString& key, const QString& fallback) const;

    // An id in the stored form: a UUID in upper case, any other text upper-cased.
    static QString storedId(const QString& text);
    // Any ISO-8601 instant in the stored form; nothing when the text is none.
    static std::optional<QString> storedInstant(const QString& text);

private:
    std::optional<SqlValue> unwrapped(const QString& key) const;

    QJsonObject m_row;
};

} // namespace lirn
