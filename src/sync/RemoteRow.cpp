#include "sync/RemoteRow.h"

#include "core/Clock.h"
#include "core/IsoDate.h"
#include "core/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace lirn {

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
    if (const QString* text = value ? std::get_if<QString>(&*value) : nullptr) {
        return storedInstant(*text).value_or(*text);
    }
    return IsoDate::format(Clock::now());
}

QString RemoteRow::stringField(const QString& key, const QString& fallback) const
{
    const std::optional<SqlValue> value = unwrapped(key);
    if (const QString* text = value ? std::get_if<QString>(&*value) : nullptr) {
        return *text;
    }
    return fallback;
}

std::optional<qint64> RemoteRow::optionalIntField(const QString& key) const
{
    const std::optional<SqlValue> value = unwrapped(key);
    if (!value) {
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
            return qint64(truncated);
        }
    }
    return std::nullopt;
}

qint64 RemoteRow::intField(const QString& key, qint64 fallback) const
{
    return optionalIntField(key).value_or(fallback);
}

double RemoteRow::doubleField(const QString& key, double fallback) const
{
    const std::optional<SqlValue> value = unwrapped(key);
    if (!value) {
        return fallback;
    }
    if (const qint64* integer = std::get_if<qint64>(&*value)) {
        return double(*integer);
    }
    if (const double* number = std::get_if<double>(&*value)) {
        return *number;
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

std::optional<SqlValue> RemoteRow::instant(const QString& key) const
{
    std::optional<SqlValue> value = unwrapped(key);
    if (const QString* text = value ? std::get_if<QString>(&*value) : nullptr) {
        if (std::optional<QString> stored = storedInstant(*text)) {
            return SqlValue{*stored};
        }
    }
    return value;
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
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    }
    return fallback;
}

} // namespace lirn
