#include "platform/AppIconProvider.h"

#include <QDir>

namespace lirn::platform {

namespace {

QIcon load(const QString& icon)
{
    if (QDir::isAbsolutePath(icon)) {
        // A file that is not an image in a readable format has no sizes.
        const QIcon file(icon);
        if (!file.availableSizes().isEmpty()) {
            return file;
        }
    } else if (!icon.isEmpty()) {
        const QIcon themed = QIcon::fromTheme(icon);
        if (!themed.isNull()) {
            return themed;
        }
    }
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

} // namespace

QIcon AppIconProvider::icon(const InstalledApp& app)
{
    const auto cached = m_cache.constFind(app.icon);
    if (cached != m_cache.constEnd()) {
        return *cached;
    }
    const QIcon result = load(app.icon);
    m_cache.insert(app.icon, result);
    return result;
}

} // namespace lirn::platform
