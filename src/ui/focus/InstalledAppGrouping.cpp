/*
 * Orders installed apps for the picker and holds small rules for a new app group's draft. The
 * constructor computes each app's keys once: its rank among the well-known categories and the NFC
 * code points of its category and name. It then stable-sorts indices by those keys. groupedApps
 * walks that order, skips names that do not contain the search, and opens a new section whenever
 * the category changes. AppGroupDraft trims names, decides whether a group can be saved and words
 * the pick count.
 */
#include "ui/focus/InstalledAppGrouping.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace lirn {

namespace {

QList<uint> codePoints(const QString& text)
{
    // NFC comes first, so composed and decomposed accents compare equal. toUcs4 yields scalar
    // values, so a character outside the BMP compares as one value rather than as two surrogates.
    return text.normalized(QString::NormalizationForm_C).toUcs4();
}

bool isTrimmedSpace(QChar c)
{
    // Only tabs and Unicode space separators count, so line breaks are kept.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

const QStringList& InstalledAppGrouping::categoryOrder()
{
    static const QStringList order{
        QStringLiteral("Social Networking"),
        QStringLiteral("Games"),
        QStringLiteral("Entertainment"),
        QStringLiteral("News"),
        QStringLiteral("Music"),
        QStringLiteral("Video"),
        QStringLiteral("Shopping"),
        QStringLiteral("Sports"),
    };
    return order;
}

std::optional<int> InstalledAppGrouping::categoryRank(const QString& category)
{
    const qsizetype rank = categoryOrder().indexOf(category);
    // A category outside the fixed list has no rank, which places it after every ranked one.
    return rank < 0 ? std::nullopt : std::optional(int(rank));
}

bool InstalledAppGrouping::codePointLess(const QString& a, const QString& b)
{
    const QList<uint> left = codePoints(a);
    const QList<uint> right = codePoints(b);
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}

QList<platform::InstalledApp> InstalledAppGrouping::filteredApps(const QList<platform::InstalledApp>& apps,
                                                                 const QString& search)
{
    if (search.isEmpty()) {
        return apps;
    }
    QList<platform::InstalledApp> matching;
    for (const platform::InstalledApp& app : apps) {
        if (app.name.contains(search, Qt::CaseInsensitive)) {
            matching.append(app);
        }
    }
    return matching;
}

InstalledAppGrouping::InstalledAppGrouping(const QList<platform::InstalledApp>& apps)
    : m_apps(apps)
{
    struct Key
    {
        std::optional<int> rank;
        QList<uint> category;
        QList<uint> name;
    };
    QList<Key> keys;
    keys.reserve(apps.size());
    for (const platform::InstalledApp& app : apps) {
        keys.append({categoryRank(app.category), codePoints(app.category), codePoints(app.name)});
    }
    // A ranked category comes before an unranked one, and two ranked categories compare by rank.
    // Two unranked categories compare by code points, so "Books" comes before "Utilities", and
    // both come after "Games".
    auto categoryLess = [](const Key& a, const Key& b) {
        if (a.rank && b.rank) {
            return *a.rank < *b.rank;
        }
        if (a.rank || b.rank) {
            return a.rank.has_value();
        }
        return a.category < b.category;
    };
    m_order.resize(apps.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    // When neither category is less, the names decide. stable_sort keeps equal names in their scan
    // order.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int left, int right) {
        const Key& a = keys.at(left);
        const Key& b = keys.at(right);
        if (categoryLess(a, b)) {
            return true;
        }
        if (categoryLess(b, a)) {
            return false;
        }
        return a.name < b.name;
    });
}

QList<InstalledAppSection> InstalledAppGrouping::groupedApps(const QString& search) const
{
    QList<InstalledAppSection> sections;
    for (const int index : m_order) {
        const platform::InstalledApp& app = m_apps.at(index);
        if (!search.isEmpty() && !app.name.contains(search, Qt::CaseInsensitive)) {
            continue;
        }
        // A new section begins each time the category changes along the sorted order.
        if (sections.isEmpty() || sections.constLast().category != app.category) {
            sections.append({app.category, {}});
        }
        sections.last().apps.append(app);
    }
    return sections;
}

QString AppGroupDraft::trimmedName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    // A name made only of spaces and tabs trims to an empty string, and canSave then refuses it.
    while (begin < end && isTrimmedSpace(name.at(begin))) {
        ++begin;
    }
    while (end > begin && isTrimmedSpace(name.at(end - 1))) {
        --end;
    }
    return name.mid(begin, end - begin);
}

bool AppGroupDraft::canSave(const QString& name, const QSet<QString>& bundleIDs)
{
    return !trimmedName(name).isEmpty() && !bundleIDs.isEmpty();
}

QString AppGroupDraft::countText(qsizetype picks)
{
    // Only exactly one gets the singular; zero gives "0 apps selected".
    return picks == 1 ? QCoreApplication::translate("AppGroupDraft", "1 app selected")
                      : QCoreApplication::translate("AppGroupDraft", "%1 apps selected").arg(picks);
}

} // namespace lirn
