#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace lirn {

// The user settings store (an INI file under ~/.config/Lirn/), keys exactly as the app names
// them ("lirn.showHandle", "hasSeenExplainer", ...). Tells an absent key from a present one and
// announces every change made through it. Main thread only.
class Settings : public QObject
{
    Q_OBJECT

public:
    // A store on the given INI file (tests use a temporary one).
    explicit Settings(const QString& iniPath, QObject* parent = nullptr);
    ~Settings() override;

    // The process-wide store; created on first use on the user's INI file.
    static Settings& instance();
    // Replaces the process-wide store (tests); nullptr goes back to the user's file.
    static void setInstance(Settings* settings);
    static QString defaultPath();

    bool contains(const QString& key) const;
    std::optional<QVariant> value(const QString& key) const;
    // Booleans stored as true/false, 1/0 or their text forms; absent or unreadable gives the default.
    bool boolValue(const QString& key, bool defaultValue) const;
    // Present only when the key holds a boolean: a bool, or the text "true" or "false" that the
    // INI file keeps one as. Numbers and other text are not booleans here.
    std::optional<bool> storedBool(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    // Present only when the key holds binary data (not text).
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void sync();
    QString path() const;

signals:
    void changed(const QString& key);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace lirn
