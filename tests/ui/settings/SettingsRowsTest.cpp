// The settings' row kinds and the sync row, on their own.
#include "SettingsFixture.h"

#include "support/UiTestEnvironment.h"
#include "sync/SyncStore.h"
#include "ui/components/GreenSwitchToggle.h"
#include "ui/components/Separator.h"
#include "ui/components/Theme.h"
#include "ui/settings/RelativeTimeText.h"
#include "ui/settings/SettingsActionRow.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsMinutesInputRow.h"
#include "ui/settings/SettingsToggleRow.h"
#include "ui/settings/SyncStatusSettingsRow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace lirn;

namespace {

using Minutes = std::optional<qint64>;

// A minutes row over a plain value, in a shown window with a second field to move the focus to.
class MinutesRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        row = new SettingsMinutesInputRow(
            QStringLiteral("Daily focus goal"),
            {[this] { return stored; }, [this](qint64 value) { stored = value; }});
        other = new QLineEdit();
        layout->addWidget(row);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void type(const QString& text)
    {
        row->field()->setFocus();
        row->field()->setText(text);
    }

    QWidget window;
    SettingsMinutesInputRow* row = nullptr;
    QLineEdit* other = nullptr;
    qint64 stored = 180;
};

} // namespace

TEST(SettingsMinutes, TypedTextIsStoredByTheRule)
{
    struct Case
    {
        QString text;
        Minutes stored;
    };
    const Case cases[] = {
        {QStringLiteral("45"), 45},
        {QStringLiteral(" \t45 "), 45},
        {QStringLiteral("+30"), 30},
        {QStringLiteral("090"), 90},
        {QStringLiteral("0030"), 30},
        {QStringLiteral("1"), 1},
        {QStringLiteral("1440"), 1440},
        {QStringLiteral("1441"), 1440},
        {QStringLiteral("99999"), 1440},
        {QStringLiteral("9223372036854775807"), 1440},
        {QStringLiteral("9223372036854775808"), std::nullopt},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("-5"), std::nullopt},
        {QStringLiteral("12a"), std::nullopt},
        {QStringLiteral("3.5"), std::nullopt},
        {QStringLiteral("+"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("45\n"), std::nullopt},
        {QStringLiteral("٤٥"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsMinutesInputRow::parseMinutes(c.text), c.stored) << c.text.toStdString();
    }
}

TEST_F(MinutesRowTest, ReturnStoresAndShowsTheStoredForm)
{
    EXPECT_EQ(row->field()->text(), QStringLiteral("180"));
    type(QStringLiteral(" 090 "));
    QTest::keyClick(row->field(), Qt::Key_Return);
    EXPECT_EQ(stored, 90);
    EXPECT_EQ(row->field()->text(), QStringLiteral("90"));
    EXPECT_FALSE(row->field()->hasFocus()) << "Return ends the editing";

    type(QStringLiteral("12a"));
    QTest::keyClick(row->field(), Qt::Key_Return);
    EXPECT_EQ(stored, 90);
    EXPECT_EQ(row->field()->text(), QStringLiteral("90")) << "a rejected entry snaps back";
}

TEST_F(MinutesRowTest, LosingTheFocusOrTheScreenCommitsLikeReturn)
{
    type(QStringLiteral("45"));
    EXPECT_EQ(stored, 180) << "typing alone stores nothing";
    other->setFocus();
    EXPECT_EQ(stored, 45);

    type(QStringLiteral("5000"));
    row->hide();
    EXPECT_EQ(stored, 1440);
    EXPECT_EQ(row->field()->text(), QStringLiteral("1440"));

    stored = 60;
    row->show();
    EXPECT_EQ(row->field()->text(), QStringLiteral("60")) << "coming on screen shows the stored value";
}

TEST(SettingsToggleRowTest, OnlyTheSwitchChangesTheSettingAndTheRowShowsWhatWasStored)
{
    bool value = false;
    bool refuse = false;
    SettingsToggleRow row(QStringLiteral("Launch at login"), std::nullopt,
                          {[&] { return value; }, [&](bool on) { value = refuse ? value : on; }});
    row.resize(320, 44);
    EXPECT_FALSE(row.isOn());

    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(40, 22));
    EXPECT_FALSE(value) << "a click beside the switch changes nothing";

    QTest::mouseClick(row.toggle(), Qt::LeftButton, {}, row.toggle()->rect().center());
    EXPECT_TRUE(value);
    EXPECT_TRUE(row.isOn());

    refuse = true;
    QTest::mouseClick(row.toggle(), Qt::LeftButton, {}, row.toggle()->rect().center());
    EXPECT_TRUE(value);
    EXPECT_TRUE(row.isOn()) << "a refused change moves the switch back";
}

TEST(SettingsActionRowTest, AClickAnywhereOnTheRowRunsTheAction)
{
    int runs = 0;
    SettingsActionRow::Options options;
    options.showChevron = true;
    options.trailingText = QStringLiteral("value");
    SettingsActionRow row(QStringLiteral("Export Data"), options, [&] { ++runs; });
    row.resize(320, 40);
    const QPoint points[] = {QPoint(20, 20), QPoint(160, 20), QPoint(318, 2)};
    for (const QPoint& point : points) {
        QTest::mouseClick(&row, Qt::LeftButton, {}, point);
    }
    EXPECT_EQ(runs, 3);
}

TEST(SettingsCardTest, SeparatorsStandOnlyBetweenRows)
{
    for (int rows = 1; rows <= 6; ++rows) {
        QList<QWidget*> widgets;
        for (int i = 0; i < rows; ++i) {
            widgets.append(new QWidget());
        }
        SettingsSection section(QStringLiteral("About"), widgets);
        EXPECT_EQ(section.card()->findChildren<Separator*>().size(), rows - 1) << rows;
    }
}

TEST(SettingsCardTest, TheHoverFillIsTrimmedByTheCardsCorners)
{
    test::setDarkMode(true);
    SettingsActionRow::Options plain;
    auto* first = new SettingsActionRow(QStringLiteral("First"), plain, {});
    auto* last = new SettingsActionRow(QStringLiteral("Last"), plain, {});
    SettingsSection section(QStringLiteral("Data"), {first, last});
    section.resize(320, 140);
    section.show();
    const QImage resting = section.card()->grab().toImage();
    first->setHoverProgress(1);
    const QImage hovered = section.card()->grab().toImage();
    EXPECT_EQ(hovered.pixelColor(1, 1), resting.pixelColor(1, 1))
        << "the fill stays inside the rounded corner";
    EXPECT_NE(hovered.pixelColor(160, 10), resting.pixelColor(160, 10)) << "the hovered row is filled";
    const QPoint lastRow = last->mapTo(section.card(), last->rect().center());
    ASSERT_TRUE(hovered.rect().contains(lastRow));
    EXPECT_EQ(hovered.pixelColor(lastRow), resting.pixelColor(lastRow)) << "only the hovered row";
}

TEST(RelativeTime, ShortPhrasesByTheLargestWholeUnit)
{
    const QDateTime now = test::UiTestEnvironment::now();
    struct Case
    {
        qint64 secondsAgo;
        QString text;
    };
    const Case cases[] = {
        {0, QStringLiteral("just now")},
        {59, QStringLiteral("just now")},
        {-30, QStringLiteral("just now")},
        {5 * 60, QStringLiteral("5 min ago")},
        {59 * 60 + 59, QStringLiteral("59 min ago")},
        {2 * 3600, QStringLiteral("2 hr ago")},
        {86400, QStringLiteral("1 day ago")},
        {3 * 86400 + 60, QStringLiteral("3 days ago")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RelativeTimeText::ago(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
    }
}

TEST(SyncStatusRow, FollowsTheStoreAndSyncsOnlyWhenSyncIsOn)
{
    SyncStore store;
    SyncStatusSettingsRow row(&store);
    EXPECT_EQ(row.shownLastSyncedText(), QStringLiteral("Never synced"));
    EXPECT_TRUE(row.syncButton()->isEnabled());
    EXPECT_EQ(row.syncButton()->text(), QStringLiteral("Sync Now"));

    int cycles = 0;
    row.syncButton()->click();
    store.setSyncAction([&] { ++cycles; });
    row.syncButton()->click();
    EXPECT_EQ(cycles, 0) << "the placeholder session's button does nothing";

    store.enable(std::nullopt, [&] { ++cycles; });
    row.syncButton()->click();
    EXPECT_EQ(cycles, 1);

    store.setIsSyncing(true);
    EXPECT_FALSE(row.syncButton()->isEnabled());
    EXPECT_EQ(row.syncButton()->text(), QStringLiteral("Syncing…"));
    EXPECT_EQ(row.shownLastSyncedText(), QStringLiteral("Never synced"));

    store.setLastSyncAt(test::UiTestEnvironment::now().addSecs(-300));
    store.setIsSyncing(false);
    EXPECT_EQ(row.shownLastSyncedText(), QStringLiteral("Last synced 5 min ago"));
    EXPECT_TRUE(row.syncButton()->isEnabled());
    EXPECT_EQ(row.syncButton()->text(), QStringLiteral("Sync Now"));
}
