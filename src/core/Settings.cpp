#include "core/Settings.h"

#include <QDir>
#include <QStandardPaths>

namespace lirn {

namespace {

Settings*& overriddenInstance()
{
    static Settings* settings = nullptr;
    return settings;
}

} // namespace

Settings::Settings(const QString& iniPath, QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{}

Settings::~Settings() = default;

QString Settings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lirn/Lirn.ini");
}

Settings& Settings::instance()
{
    if (overriddenInstance()) {
        return *overriddenInstance();
    }
    static Settings userSettings(defaultPath());
    return userSettings;
}

void Settings::setInstance(Settings* settings)
{
    overriddenInstance() = settings;
}

bool Settings::contains(const QString& key) const
{
    return m_settings->contains(key);
}

std::optional<QVariant> Settings::value(const QString& key) const
{
    if (!m_settings->contains(key)) {
        return std::nullopt;
    }
    return m_settings->value(key);
}

bool Settings::boolValue(const QString& key, bool defaultValue) const
{
    const auto stored = value(key);
    if (!stored) {
        return defaultValue;
    }
    if (stored->typeId() == QMetaType::Bool) {
        return stored->toBool();
    }
    const QString text = stored->toString().trimmed().toLower();
    if (text == u"true" || text == u"1" || text == u"yes") {
        return true;
    }
    if (text == u"false" || text == u"0" || text == u"no") {
        return false;
    }
    return defaultValue;
}

std::optional<bool> Settings::storedBool(const QString& key) const
{
    const auto stored = value(key);
    if (!stored) {
        return std::nullopt;
    }
    if (stored->typeId() == QMetaType::Bool) {
        return stored->toBool();
    }
    if (stored->typeId() == QMetaType::QString) {
        const QString text = stored->toString();
        if (text == u"true") {
            return true;
        }
        if (text == u"false") {
            return false;
        }
    }
    return std::nullopt;
}

std::optional<qint64> Settings::integerValue(const QString& key) const
{
    const auto stored = value(key);
    if (!stored) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = stored->toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

std::optional<QByteArray> Settings::dataValue(const QString& key) const
{
    const auto stored = value(key);
    if (!stored || stored->typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return stored->toByteArray();
}

std::optional<QString> Settings::stringValue(const QString& key) const
{
    const auto stored = value(key);
    if (!stored || stored->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return stored->toString();
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    // QVariant finds "0" equal to false; the file would keep the old text, so the texts count too.
    if (m_settings->contains(key)) {
        const QVariant stored = m_settings->value(key);
        if (stored == value && stored.toString() == value.toString()) {
            return;
        }
    }
    m_settings->setValue(key, value);
    m_settings->sync();
    emit changed(key);
}

void Settings::remove(const QString& key)
{
    if (!m_settings->contains(key)) {
        return;
    }
    m_settings->remove(key);
    m_settings->sync();
    emit changed(key);
}

void Settings::sync()
{
    m_settings->sync();
}

QString Settings::path() const
{
    return m_settings->fileName();
}

} // namespace lirn
