#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lirn::platform {

// Category names of installed applications, as the start sheet groups them.
class AppCategory
{
public:
    // From an application bundle's "LSApplicationCategoryType" ("public.app-category.games"):
    // "Other" when absent or empty, a fixed name for the keys that need one, otherwise the key
    // with its words capitalised ("productivity" gives "Productivity").
    static QString categoryDisplayName(const std::optional<QString>& raw);

    // From a desktop entry's Categories list, mapped onto the same names ("Development" gives
    // "Developer Tools"); "Other" when none of them is known.
    static QString fromDesktopCategories(const QStringList& categories);
};

} // namespace lirn::platform
