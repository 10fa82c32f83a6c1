/*
 * Turns category keys into the names the app list groups by. A bundle's LSApplicationCategoryType
 * loses its "public.app-category." prefix and is looked up among the fixed names; otherwise its
 * words are capitalised. A desktop entry's Categories are first mapped to such a key through
 * kDesktopCategories and then take the same path. Absent or empty input, and desktop categories
 * none of which is known, give "Other".
 */
#include "platform/AppCategory.h"

#include <QHash>

#include <array>
#include <utility>

namespace lirn::platform {

namespace {

const QString kOther = QStringLiteral("Other");

QString fixedName(const QString& key)
{
    // The table is built once, on the first call; initialisation of a function-local static is
    // thread-safe.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> table{
            {QStringLiteral("developer-tools"), QStringLiteral("Developer Tools")},
            {QStringLiteral("graphics-design"), QStringLiteral("Graphics & Design")},
            {QStringLiteral("social-networking"), QStringLiteral("Social Networking")},
            {QStringLiteral("health-fitness"), QStringLiteral("Health & Fitness")},
        };
        // Every kind of game maps to one name, so "public.app-category.puzzle-games" gives
        // "Games".
        for (const char* kind : {"action", "adventure", "arcade", "board", "card", "casino", "dice",
                                 "educational", "family", "kids", "music", "puzzle", "racing", "role-playing",
                                 "simulation", "sports", "strategy", "trivia", "word"}) {
            table.insert(QLatin1String(kind) + QStringLiteral("-games"), QStringLiteral("Games"));
        }
        return table;
    }();
    // An unknown key gives an empty string, which categoryDisplayName reads as "no fixed name".
    return names.value(key);
}

// Hyphens become word breaks: "video-tools" gives "Video Tools".
QString capitaliseWords(QString key)
{
    key.replace(QLatin1Char('-'), QLatin1Char(' '));
    // SkipEmptyParts drops the empty words that doubled hyphens leave, so "a--b" gives "A B".
    QStringList words = key.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) {
        // Only the first character changes; the rest of the word stays as written.
        word.replace(0, 1, word.left(1).toUpper());
    }
    return words.join(QLatin1Char(' '));
}

// Freedesktop categories, most specific first, as the bundle category key they correspond to.
constexpr std::array<std::pair<const char*, const char*>, 24> kDesktopCategories{{
    {"Game", "games"},
    {"Development", "developer-tools"},
    {"InstantMessaging", "social-networking"},
    {"Chat", "social-networking"},
    {"IRCClient", "social-networking"},
    {"VideoConference", "social-networking"},
    {"Feed", "news"},
    {"News", "news"},
    {"Photography", "photography"},
    {"Graphics", "graphics-design"},
    {"Finance", "finance"},
    {"Music", "music"},
    {"Audio", "music"},
    {"Video", "video"},
    {"AudioVideo", "entertainment"},
    {"Education", "education"},
    {"Science", "education"},
    {"Office", "productivity"},
    {"Network", "productivity"},
    {"Settings", "utilities"},
    {"System", "utilities"},
    {"Utility", "utilities"},
    {"Accessibility", "utilities"},
    {"Documentation", "reference"},
}};

} // namespace

QString AppCategory::categoryDisplayName(const std::optional<QString>& raw)
{
    if (!raw || raw->isEmpty()) {
        return kOther;
    }
    QString key = *raw;
    // Every occurrence of the prefix is removed wherever it stands; a key without it passes
    // through unchanged.
    key.remove(QStringLiteral("public.app-category."));
    const QString fixed = fixedName(key);
    return fixed.isEmpty() ? capitaliseWords(key) : fixed;
}

QString AppCategory::fromDesktopCategories(const QStringList& categories)
{
    // The table's order decides between categories an entry lists together. For example,
    // "AudioVideo;Audio;" gives "Music", because Audio comes before AudioVideo.
    for (const auto& [category, key] : kDesktopCategories) {
        if (categories.contains(QLatin1String(category))) {
            // The key still goes through categoryDisplayName: "games" has no fixed name and is
            // capitalised to "Games".
            return categoryDisplayName(QLatin1String(key));
        }
    }
    return kOther;
}

} // namespace lirn::platform
