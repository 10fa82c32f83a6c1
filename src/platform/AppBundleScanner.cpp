#include "platform/AppBundleScanner.h"

#include "core/Log.h"
#include "platform/AppCategory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <plist/plist.h>

#include <memory>
#include <optional>

namespace lirn::platform {

namespace {

// Property lists of real bundles are a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxPlistBytes = 4 * 1024 * 1024;

struct PlistDeleter
{
    void operator()(plist_t plist) const { plist_free(plist); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The dictionary of a property-list file; nothing when it cannot be read. A file that exists
// but does not parse as a dictionary is reported.
PlistPtr readDictionary(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    if (file.size() > kMaxPlistBytes) {
        Log::write(
            QStringLiteral("⚠️ [Apps] Skipped %1: property list too large").arg(Log::printable(path)));
        return nullptr;
    }
    const QByteArray data = file.readAll();
    plist_t root = nullptr;
    if (!data.isEmpty()) {
        plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    }
    PlistPtr plist(root);
    if (!plist || plist_get_node_type(plist.get()) != PLIST_DICT) {
        Log::write(QStringLiteral("⚠️ [Apps] Skipped %1: not a readable property list")
                       .arg(Log::printable(path)));
        return nullptr;
    }
    return plist;
}

// The text under key; nothing when the key is missing or holds another kind of value.
std::optional<QString> stringValue(plist_t dictionary, const char* key)
{
    const plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) {
        return std::nullopt;
    }
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return text ? QString::fromUtf8(text, qsizetype(length)) : QString();
}

// The bundle's own icon file in Contents/Resources, when it names one that exists.
QString iconPath(const QString& bundlePath, plist_t dictionary)
{
    const auto name = stringValue(dictionary, "CFBundleIconFile");
    if (!name || name->isEmpty() || name->contains(QLatin1Char('/'))) {
        return {};
    }
    const QString resources = bundlePath + QStringLiteral("/Contents/Resources/");
    for (const QString& candidate : {*name, *name + QStringLiteral(".icns")}) {
        if (QFileInfo(resources + candidate).isFile()) {
            return resources + candidate;
        }
    }
    return {};
}

std::optional<InstalledApp> readBundle(const QString& bundlePath, const QSet<QString>& seen)
{
    const PlistPtr plist = readDictionary(bundlePath + QStringLiteral("/Contents/Info.plist"));
    if (!plist) {
        return std::nullopt;
    }
    const auto identifier = stringValue(plist.get(), "CFBundleIdentifier");
    if (!identifier || seen.contains(*identifier)) {
        return std::nullopt;
    }
    // A display name that is present wins even when it is empty, and then the bundle is skipped.
    auto name = stringValue(plist.get(), "CFBundleDisplayName");
    if (!name) {
        name = stringValue(plist.get(), "CFBundleName");
    }
    if (!name || name->isEmpty()) {
        return std::nullopt;
    }
    return InstalledApp{
        .name = *name,
        .bundleIdentifier = *identifier,
        .icon = iconPath(bundlePath, plist.get()),
        .category = AppCategory::categoryDisplayName(stringValue(plist.get(), "LSApplicationCategoryType")),
    };
}

} // namespace

QStringList AppBundleScanner::defaultFolders()
{
    return {
        QStringLiteral("/Applications"),
        QStringLiteral("/Applications/Utilities"),
        QStringLiteral("/System/Applications"),
        QStringLiteral("/System/Applications/Utilities"),
        QDir::homePath() + QStringLiteral("/Applications"),
    };
}

QList<InstalledApp> AppBundleScanner::scan(const QStringList& folders, QSet<QString>& seen)
{
    QList<InstalledApp> apps;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // Direct contents only, hidden entries left out, in the order the file system gives.
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& entry : entries) {
            if (QFileInfo(entry).suffix() != QLatin1String("app")) {
                continue;
            }
            if (auto app = readBundle(dir.filePath(entry), seen)) {
                seen.insert(app->bundleIdentifier);
                apps.append(std::move(*app));
            }
        }
    }
    return apps;
}

} // namespace lirn::platform
