#pragma once

#include "database/SqlValue.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lirn {

// The field readers of one row pulled from the backend. A missing key and JSON null read alike as
// absent. Instants arrive in PostgreSQL's form (any fraction, an offset) and are handed on in the
// stored form: UTC, milliseconds, "Z".
//
// A present value that the app cannot represent (text where a number belongs, "NaN", an instant
// that does not parse, a priority it does not know) is read as the reader's fallback and noted, so
// that the merge can say which field of the row it did not take as sent.
class RemoteRow
{
public:
    // One field whose value was not taken as sent: the value as JSON text and what became of it.
    struct UnusableValue
    {
        QString key;
        QString sent;
        QString outcome;

        bool operator==(const UnusableValue&) const = default;
    };

    explicit RemoteRow(QJsonObject row);

    const QJsonObject& json() const { return m_row; }
    // Present and not JSON null.
    bool has(const QString& key) const;

    // An instant column that must hold a value: the stored form of an instant, else the current
    // instant.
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
    // An optional instant column: an instant in the stored form, else NULL.
    SqlValue instant(const QString& key) const;
    // deleted_at: an instant in the stored form; any other value still marks the row deleted, as of
    // its updated_at.
    SqlValue deletedAt() const;
    // An optional day column: a "yyyy-MM-dd" day key, else NULL.
    SqlValue dayKey(const QString& key) const;
    // A task's priority: raw(), noted unless "low", "medium" or "high" (any other text is kept, and
    // read back as no priority).
    std::optional<SqlValue> priority(const QString& key) const;
    // An id as stored (upper case); NULL when it is not text.
    SqlValue upper(const QString& key) const;
    // A list kept as JSON text: text as sent, an array as its compact JSON text, else the fallback.
    QString jsonTextField(const QString& key, const QString& fallback) const;

    // The fields read so far whose present value was not taken as sent, each once, in reading order.
    const QList<UnusableValue>& unusableValues() const { return m_unusable; }

    // An id in the stored form: a UUID in upper case, any other text upper-cased.
    static QString storedId(const QString& text);
    // Any ISO-8601 instant in the stored form; nothing when the text is none.
    static std::optional<QString> storedInstant(const QString& text);

private:
    std::optional<SqlValue> unwrapped(const QString& key) const;
    void noteUnusable(const QString& key, const QString& outcome) const;

    QJsonObject m_row;
    // Readers are const: noting what they could not use does not change the row.
    mutable QList<UnusableValue> m_unusable;
};

} // namespace lirn
