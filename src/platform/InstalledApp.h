#pragma once

#include <QHashFunctions>
#include <QString>

namespace lirn::platform {

// One installed application offered for app groups. Its identity is bundleIdentifier alone.
struct InstalledApp
{
    // Display name; never empty.
    QString name;
    // The bundle identifier of an application bundle, or the desktop-entry id.
    QString bundleIdentifier;
    // An icon-theme name or an absolute image path; empty when the application names none.
    // Resolved to an image on the main thread, when shown.
    QString icon;
    // "Developer Tools", "Games", ...; "Other" when the application gives none.
    QString category;

    const QString& id() const { return bundleIdentifier; }
    bool operator==(const InstalledApp& other) const { return bundleIdentifier == other.bundleIdentifier; }
};

inline size_t qHash(const InstalledApp& app, size_t seed = 0) noexcept
{
    return qHash(app.bundleIdentifier, seed);
}

} // namespace lirn::platform
