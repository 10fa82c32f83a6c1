#include "sync/RemoteRow.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/JsonArrayText.h"
#include "core/Log.h"
#include "core/UuidText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace lirn {

namespace {

const QString kNone = QStringLiteral("stored none");

// The value as it stood in the row's JSON.
QString jsonText(const QJsonValue& value)
{
    const QString wrapped = JsonArrayText::encode(QJsonArray{value});
    return Log::printable(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace

RemoteRow::RemoteRow(QJsonObject row)
    : m_row(std::move(row))
{}

bool RemoteRow::has(const QString& key) const
{
    const QJsonValue value = m_row.value(key);
    return !value.isUndefined() && !value.isNull();
}

std::optional<SqlValue> RemoteRow::unwrapped(const QString& key) const
{
    return unwrapOptional(m_row.value(key));
}

void RemoteRow::noteUnusable(const QString& key, const QString& outcome) const
{
    const bool noted = std::any_of(m_unusable.cbegin(), m_unusable.cend(),
                                   [&key](const UnusableValue& value) { return value.key == key; });
    if (!noted) {
        m_unusable.append({key, jsonText(m_row.value(key)), outcome});
    }
}

QString RemoteRow::storedId(const QString& text)
{
    if (const std::optional<QUuid> id = UuidText::parse(text)) {
        return UuidText::format(*id);
    }
    return text.toUpper();
}

std::optional<QString> RemoteRow::storedInstant(const QString& text)
{
    if (const std::optional<QDateTime> instant = IsoDate::parse(text, IsoDate::Fraction::Optional)) {
        return IsoDate::format(*instant);
    }
    return std::nullopt;
}

QString RemoteRow::dateField(const QString& key) const
{
    const std::optional<SqlValue> value = unwrapped(key);
    const QString* text = value ? std::get_if<QString>(&*value) : nullptr;
    if (const std::optional<QString> stored = text ? storedInstant(*text) : std::nullopt) {
        return *stored;
    }
    const QString now = IsoDate::format(Clock::now());
    if (has(key)) {
        noteUnusable(key, QStringLiteral("stored the current time, ") + now);
    }
    return now;
}

QString RemoteRow::stringField(const QString& key, const QString& fallback) const
{
    const std::optional<SqlValue> value = unwrapped(key);
    if (const QString* text = value ? std::get_if<QString>(&*value) : nullptr) {
        return *text;
    }
    if (has(key)) {
        noteUnusable(key, QStringLiteral("stored \"%1\"").arg(fallback));
    }
    return fallback;
}

std::optional<qint64> RemoteRow::optionalIntField(const QString& key) const
{
    const std::optional<SqlValue> value = unwrapped(key);
    if (!value || std::holds_alternative<std::monostate>(*value)) {
        return std::nullopt;
    }
    if (const qint64* integer = std::get_if<qint64>(&*value)) {
        return *integer;
    }
    if (const bool* boolean = std::get_if<bool>(&*value)) {
        return *boolean ? 1 : 0;
    }
    if (const double* number = std::get_if<double>(&*value)) {
        const double truncated = std::trunc(*number);
        // 2^63 itself is out of range; every double below it converts exactly.
        constexpr double kLimit = 9223372036854775808.0;
        if (std::isfinite(truncated) && truncated >= -kLimit && truncated < kLimit) {
            if (truncated != *number) {
                noteUnusable(key, QStringLiteral("stored %1").arg(qint64(truncated)));
            }
            return qint64(truncated);
        }
    }
    return std::nullopt;
}

qint64 RemoteRow::intField(const QString& key, qint64 fallback) const
{
    const std::optional<qint64> integer = optionalIntField(key);
    if (!integer && has(key)) {
        noteUnusable(key, QStringLiteral("stored %1").arg(fallback));
    }
    return integer.value_or(fallback);
}

double RemoteRow::doubleField(const QString& key, double fallback) const
{
    const std::optional<SqlValue> value = unwrapped(key);
    if (const qint64* integer = value ? std::get_if<qint64>(&*value) : nullptr) {
        return double(*integer);
    }
    if (const double* number = value ? std::get_if<double>(&*value) : nullptr) {
        return *number;
    }
    // PostgreSQL sends NaN and the infinities as text: JSON has no number for them.
    if (has(key)) {
        noteUnusable(key, QStringLiteral("stored %1").arg(fallback));
    }
    return fallback;
}

qint64 RemoteRow::flag(const QString& key) const
{
    return intField(key, 0) != 0 ? 1 : 0;
}

std::optional<SqlValue> RemoteRow::raw(const QString& key) const
{
    return unwrapped(key);
}

SqlValue RemoteRow::instant(const QString& key) const
{
    const QJsonValue value = m_row.value(key);
    if (const std::optional<QString> stored =
            value.isString() ? storedInstant(value.toString()) : std::nullopt) {
        return *stored;
    }
    if (has(key)) {
        noteUnusable(key, kNone);
    }
    return {};
}

SqlValue RemoteRow::deletedAt() const
{
    const QString key = QStringLiteral("deleted_at");
    const QJsonValue value = m_row.value(key);
    if (const std::optional<QString> stored =
            value.isString() ? storedInstant(value.toString()) : std::nullopt) {
        return *stored;
    }
    if (!has(key)) {
        return {};
    }
    // Still deleted: taking the mark away would bring the record back.
    const QString asOf = dateField(QStringLiteral("updated_at"));
    noteUnusable(key, QStringLiteral("stored its updated_at, ") + asOf);
    return asOf;
}

SqlValue RemoteRow::dayKey(const QString& key) const
{
    const QJsonValue value = m_row.value(key);
    if (value.isString() && DayCalendar::parseDayKey(value.toString())) {
        return value.toString();
    }
    if (has(key)) {
        noteUnusable(key, kNone);
    }
    return {};
}

std::optional<SqlValue> RemoteRow::priority(const QString& key) const
{
    static const QStringList known{QStringLiteral("low"), QStringLiteral("medium"), QStringLiteral("high")};
    const QJsonValue value = m_row.value(key);
    if (has(key) && !(value.isString() && known.contains(value.toString()))) {
        noteUnusable(key, QStringLiteral("stored as sent, read as no priority"));
    }
    return raw(key);
}

SqlValue RemoteRow::upper(const QString& key) const
{
    const QJsonValue value = m_row.value(key);
    return value.isString() ? SqlValue{storedId(value.toString())} : SqlValue{};
}

QString RemoteRow::jsonTextField(const QString& key, const QString& fallback) const
{
    const QJsonValue value = m_row.value(key);
    if (value.isString()) {
        return value.toString();
    }
    if (value.isArray()) {
        return JsonArrayText::encode(value.toArray());
    }
    return fallback;
}

} // namespace lirn
