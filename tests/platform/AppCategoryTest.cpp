#include "platform/AppCategory.h"

#include <gtest/gtest.h>

using lirn::platform::AppCategory;

TEST(AppCategoryTest, BundleCategoryNames)
{
    const struct
    {
        std::optional<QString> raw;
        const char* name;
    } cases[] = {
        {std::nullopt, "Other"},
        {QString(), "Other"},
        {QStringLiteral("public.app-category.developer-tools"), "Developer Tools"},
        {QStringLiteral("public.app-category.graphics-design"), "Graphics & Design"},
        {QStringLiteral("public.app-category.social-networking"), "Social Networking"},
        {QStringLiteral("public.app-category.health-fitness"), "Health & Fitness"},
        {QStringLiteral("public.app-category.puzzle-games"), "Games"},
        {QStringLiteral("public.app-category.role-playing-games"), "Games"},
        {QStringLiteral("public.app-category.games"), "Games"},
        {QStringLiteral("public.app-category.business"), "Business"},
        {QStringLiteral("public.app-category.productivity"), "Productivity"},
        {QStringLiteral("developer-tools"), "Developer Tools"},
        {QStringLiteral("public.app-category.healthcare-fitness"), "Healthcare Fitness"},
        {QStringLiteral("my--odd-kind"), "My Odd Kind"},
        {QStringLiteral("mixedCase-word"), "MixedCase Word"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppCategory::categoryDisplayName(c.raw), QString::fromUtf8(c.name))
            << c.raw.value_or("(none)").toStdString();
    }
}

TEST(AppCategoryTest, DesktopCategoriesMapOntoTheSameNames)
{
    const struct
    {
        QStringList categories;
        const char* name;
    } cases[] = {
        {{}, "Other"},
        {{"GTK", "Development", "IDE"}, "Developer Tools"},
        {{"Network", "InstantMessaging"}, "Social Networking"},
        {{"Network", "WebBrowser"}, "Productivity"},
        {{"Game", "ArcadeGame"}, "Games"},
        {{"Graphics", "Photography"}, "Photography"},
        {{"Graphics", "2DGraphics"}, "Graphics & Design"},
        {{"AudioVideo", "Audio", "Player"}, "Music"},
        {{"AudioVideo", "Video"}, "Video"},
        {{"Office", "WordProcessor"}, "Productivity"},
        {{"System", "TerminalEmulator"}, "Utilities"},
        {{"Qt", "KDE"}, "Other"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppCategory::fromDesktopCategories(c.categories), QString::fromUtf8(c.name))
            << c.categories.join(QLatin1Char(';')).toStdString();
    }
}
