#pragma once

#include "platform/InstalledApp.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lirn {

// One category of the app picker with its applications, in the order shown.
struct InstalledAppSection
{
    QString category;
    QList<platform::InstalledApp> apps;

    bool operator==(const InstalledAppSection&) const = default;
};

// The app picker's order: the installed applications grouped by category, the well-known
// categories first in their fixed order, then the others, and the applications of a category by
// name; both by plain code points of the composed (NFC) text, so "Zed" comes before "atlas".
// The keys are worked out once per scan, so a keystroke in the search only filters and groups.
class InstalledAppGrouping
{
public:
    // "Social Networking", "Games", ... "Sports": these lead, in this order.
    static const QStringList& categoryOrder();
    static std::optional<int> categoryRank(const QString& category);
    // Compares the Unicode scalar values of the NFC forms, case- and locale-blind.
    static bool codePointLess(const QString& a, const QString& b);
    // Names that contain the search, ignoring case; an empty search keeps all. Keeps the order.
    static QList<platform::InstalledApp> filteredApps(const QList<platform::InstalledApp>& apps,
                                                      const QString& search);

    InstalledAppGrouping() = default;
    explicit InstalledAppGrouping(const QList<platform::InstalledApp>& apps);

    const QList<platform::InstalledApp>& apps() const { return m_apps; }
    // The sections of the applications that match the search (filteredApps).
    QList<InstalledAppSection> groupedApps(const QString& search) const;

private:
    QList<platform::InstalledApp> m_apps;
    // Indices into m_apps: by category, then by name; equal names in scan order.
    QList<int> m_order;
};

// The new group's name and picks: what "Save Group" needs.
class AppGroupDraft
{
public:
    // Without leading and trailing spaces and tabs (line breaks stay).
    static QString trimmedName(const QString& name);
    static bool canSave(const QString& name, const QSet<QString>& bundleIDs);
    // "1 app selected", "3 apps selected".
    static QString countText(qsizetype picks);
};

} // namespace lirn
