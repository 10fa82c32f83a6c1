#include "analytics/MomentumState.h"
#include "model/TextPalette.h"

#include <gtest/gtest.h>

using lirn::MomentumState;

namespace {

// Fourteen flags, newest first, true on the listed days before today.
QList<bool> flagsOn(std::initializer_list<int> days)
{
    QList<bool> flags(14, false);
    for (int day : days) {
        flags[day] = true;
    }
    return flags;
}

QList<bool> everyDay()
{
    return QList<bool>(14, true);
}

} // namespace

TEST(MomentumState, ClassificationTable)
{
    const struct
    {
        const char* name;
        QList<bool> flags;
        qint64 goal;
        qint64 history;
        MomentumState expected;
    } cases[] = {
        {"new habit completed daily", everyDay(), 7, 13, MomentumState::building},
        {"every day for two weeks", everyDay(), 7, 14, MomentumState::high},
        {"last seven days only", flagsOn({0, 1, 2, 3, 4, 5, 6}), 7, 30, MomentumState::strong},
        {"week before only", flagsOn({7, 8, 9, 10, 11, 12, 13}), 7, 30, MomentumState::slipping},
        {"every other day", flagsOn({0, 2, 4, 6, 8, 10, 12}), 7, 30, MomentumState::stable},
        {"trend -0.29 is not below -0.3", flagsOn({0, 1, 2, 3, 7, 8, 9, 10, 11, 12}), 7, 30,
         MomentumState::strong},
        {"three a week, capped", flagsOn({0, 3, 5, 7, 10, 12}), 3, 30, MomentumState::high},
        {"two a week", flagsOn({0, 4, 7, 11}), 3, 30, MomentumState::strong},
        {"weekly goal done today", flagsOn({0}), 1, 30, MomentumState::high},
        {"daily goal done today only", flagsOn({0}), 7, 30, MomentumState::stalled},
        {"nothing in two weeks", flagsOn({}), 7, 30, MomentumState::stalled},
        {"goal of zero counts as one", flagsOn({0}), 0, 30, MomentumState::high},
        {"negative goal counts as one", flagsOn({0}), -3, 30, MomentumState::high},
        {"rising from a low base", flagsOn({0, 1, 2}), 7, 30, MomentumState::building},
        {"low base without a rise", flagsOn({0, 1, 7, 8}), 7, 30, MomentumState::slipping},
        {"no flags at all", QList<bool>(), 7, 30, MomentumState::stalled},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MomentumState::classify(c.flags, c.goal, c.history), c.expected) << c.name;
    }
}

TEST(MomentumState, OnlyTheFirstFourteenFlagsCount)
{
    QList<bool> flags = flagsOn({});
    flags.append(QList<bool>(30, true));
    EXPECT_EQ(MomentumState::classify(flags, 7, 60), MomentumState::stalled);
}

TEST(MomentumState, RawValuesAndColours)
{
    QStringList texts;
    for (const MomentumState state : MomentumState::allCases()) {
        texts << state.rawValue();
        EXPECT_EQ(MomentumState::fromRawValue(state.rawValue()), state);
    }
    EXPECT_EQ(texts, QStringList({"Building", "Stable", "Strong", "High", "Slipping", "Stalled"}));
    EXPECT_FALSE(MomentumState::fromRawValue(u"high"));
    EXPECT_EQ(MomentumState(MomentumState::high).color(), MomentumState(MomentumState::strong).color());
    EXPECT_EQ(MomentumState(MomentumState::stalled).color(), lirn::textPalette::kRed);
    EXPECT_EQ(MomentumState(MomentumState::building).color(), lirn::textPalette::kBlue);
    EXPECT_NE(MomentumState(MomentumState::slipping).color().dark,
              MomentumState(MomentumState::slipping).color().light);
}
