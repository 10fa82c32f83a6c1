#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace lirn::test {

// Writes fixture files (bundles, desktop entries) below a folder, creating the folders on the way.
inline void writeFile(const QString& path, const QByteArray& content)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// An XML property list with string values only.
inline QByteArray xmlPlist(const QMap<QString, QString>& values)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        xml += "  <key>" + it.key().toUtf8() + "</key>\n  <string>" + it.value().toUtf8() + "</string>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// A bundle "<folder>/<bundle>/Contents/Info.plist" with the given keys.
inline void writeBundle(const QString& folder, const QString& bundle, const QMap<QString, QString>& values)
{
    writeFile(folder + QLatin1Char('/') + bundle + QStringLiteral("/Contents/Info.plist"), xmlPlist(values));
}

} // namespace lirn::test
