/*
 * Exercises the focus-session list at three levels: the row's static text helpers (duration, start
 * time, mark), a single FocusSessionRowView's clicks and painting, and FocusSessionsSectionView as
 * it follows FocusSessionStore. The section tests change the store directly through setSessions
 * and setSelectedDate and then read the section's header texts, empty message, list rows and
 * filter button, with no refresh call in between. The fixture's detailsShown and filtersShown are
 * how clicks are observed. Colour checks grab a widget into an image and compare probed pixels
 * rather than exact theme values.
 */
#include "FocusFixture.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/IconButton.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/focus/FocusSessionListView.h"
#include "ui/focus/FocusSessionRowView.h"
#include "ui/focus/FocusSessionsSectionView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace lirn::test {
namespace {

using Mark = FocusSessionRowView::Mark;

TEST(FocusSessionRowTexts, DurationStartTimeAndMark)
{
    // The clock is reset first because two cases build their start from UiTestEnvironment::now().
    resetClock();
    const QDateTime start = localTime(2026, 2, 9, 9, 41);
    struct Case
    {
        FocusSession session;
        const char* duration;
        Mark mark;
    };
    // Started 3725 s before now and paused at now: 3725 s is 1 h 2 min 5 s, so the text reads
    // 1:02:05 while the mark stays active.
    FocusSession runningPaused =
        FocusFixture::running("Running", UiTestEnvironment::now().addSecs(-3725), true);
    runningPaused.pausedAt = UiTestEnvironment::now();
    // 754.9 s is 12 min 34.9 s and shows as 12:34, so fractions are dropped rather than rounded;
    // 3599.99 s likewise stays 59:59 instead of reaching an hour. Under an hour the minutes take
    // two digits (01:00, 01:15); from an hour on the hours lead unpadded (1:02:05). A finished
    // session still flagged paused gets the paused mark, and a running one gets the active mark
    // whether paused or not.
    const Case cases[] = {
        {FocusFixture::finished("Short", start, 754.9), "12:34", Mark::chevron},
        {FocusFixture::finished("Hour", start, 3725), "1:02:05", Mark::chevron},
        {FocusFixture::finished("Just under", start, 3599.99), "59:59", Mark::chevron},
        {FocusFixture::finished("Still paused", start, 60, true), "01:00", Mark::paused},
        {FocusFixture::running("Running", UiTestEnvironment::now().addSecs(-75)), "01:15", Mark::active},
        {runningPaused, "1:02:05", Mark::active},
    };
    for (const Case& c : cases) {
        const QString title = c.session.title;
        EXPECT_EQ(FocusSessionRowView::durationText(c.session), QString::fromLatin1(c.duration))
            << title.toStdString();
        EXPECT_EQ(FocusSessionRowView::mark(c.session), c.mark) << title.toStdString();
    }
    // Without the day flag, only the time of day is shown.
    EXPECT_EQ(FocusSessionRowView::startTimeText(cases[0].session), QStringLiteral("9:41 AM"));
    // A list of many days names the day of a session that did not start today.
    const std::pair<QDateTime, const char*> withDay[] = {
        {localTime(2026, 2, 10, 9, 41), "9:41 AM"},
        {localTime(2026, 2, 9, 9, 41), "Feb 9, 9:41 AM"},
        {localTime(2025, 12, 30, 21, 5), "Dec 30, 2025, 9:05 PM"},
    };
    // The first date shows its time alone, the second adds month and day, and a date in another
    // year adds the year as well.
    for (const auto& [when, text] : withDay) {
        EXPECT_EQ(FocusSessionRowView::startTimeText(FocusFixture::finished("S", when, 60), true),
                  QString::fromUtf8(text));
    }
    EXPECT_EQ(FocusSessionRowView::markText(Mark::active), QStringLiteral("Active"));
    EXPECT_EQ(FocusSessionRowView::markText(Mark::paused), QStringLiteral("Paused"));
    // The chevron mark carries no text.
    EXPECT_EQ(FocusSessionRowView::markText(Mark::chevron), QString());
}

class FocusSessionRowTest : public FocusFixture
{};

TEST_F(FocusSessionRowTest, OnlyAFinishedSessionOpensItsDetailAndWashesUnderThePointer)
{
    const ViewContext ctx = context();
    // The callback forwards to the context's action, which is where the fixture's detailsShown is
    // observed.
    auto show = [ctx](const FocusSession& shown) { ctx.actions.showFocusSessionDetail(shown); };
    FocusSessionRowView done(finished("Deep work", UiTestEnvironment::now().addSecs(-7200), 1800), show);
    FocusSessionRowView live(running("Live", UiTestEnvironment::now().addSecs(-60)), show);
    // Both rows get the same click and pointer entry; only the finished one reacts, since the
    // running row is disabled and never hovers.
    for (FocusSessionRowView* row : {&done, &live}) {
        row->resize(320, FocusSessionRowView::rowHeight());
        row->show();
        QTest::mouseClick(row, Qt::LeftButton);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(row, &enter);
    }
    EXPECT_EQ(detailsShown, QStringList{QStringLiteral("Deep work")});
    EXPECT_TRUE(done.isHovered());
    EXPECT_FALSE(live.isHovered());
    EXPECT_FALSE(live.isEnabled());

    // The running tint and the hover wash, probed away from the text.
    const QPoint probe(3, 3);
    const QColor tinted = live.grab().toImage().pixelColor(probe);
    // A green channel more than 20 above red counts as the running tint.
    EXPECT_GT(tinted.green(), tinted.red() + 20) << "the running row is tinted green";
    // Leaving first puts the finished row at rest before its base colour is taken; the later enter
    // must then change that same pixel.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&done, &leave);
    const QColor rest = done.grab().toImage().pixelColor(probe);
    EXPECT_LT(std::abs(rest.green() - rest.red()), 8) << "a finished row has no tint";
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&done, &enter);
    EXPECT_NE(done.grab().toImage().pixelColor(probe), rest) << "the hover wash shows";
}

TEST(FocusSessionsSectionDisplay, HeaderAndMessageFollowTheDayFilter)
{
    // Today is passed in rather than read from the clock, which fixes the cases: the first and
    // last minute of Feb 10 both read Today, while Feb 11, though later, is named by its date like
    // any other day.
    const QDate today(2026, 2, 10);
    struct Case
    {
        std::optional<QDateTime> selected;
        std::optional<QString> dayLabel;
        const char* message;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "No completed sessions yet"},
        {localTime(2026, 2, 10, 23, 59), QStringLiteral("Today"), "No sessions today"},
        {localTime(2026, 2, 10, 0, 0), QStringLiteral("Today"), "No sessions today"},
        {localTime(2026, 1, 5, 12), QStringLiteral("Jan 5, 2026"), "No sessions on this date"},
        {localTime(2026, 2, 11, 0, 0), QStringLiteral("Feb 11, 2026"), "No sessions on this date"},
    };
    for (const Case& c : cases) {
        const auto shown = FocusSessionsSectionView::display(c.selected, QStringLiteral("0m"), today);
        const std::string label = c.selected ? c.selected->toString().toStdString() : "none";
        EXPECT_EQ(shown.dayLabel, c.dayLabel) << label;
        EXPECT_EQ(shown.emptyMessage, QString::fromLatin1(c.message)) << label;
        // isFiltered is true exactly when a date is selected.
        EXPECT_EQ(shown.isFiltered, c.selected.has_value()) << label;
    }
}

class FocusSessionsSectionTest : public FocusFixture
{
protected:
    // The store of the fixture's session, the one the section under test observes.
    FocusSessionStore& store() const { return session->focusSessionStore(); }
};

TEST_F(FocusSessionsSectionTest, FollowsTheStoreFromEmptyToADayAndItsRows)
{
    // The date is cleared so the section starts in the All Sessions state with an empty store.
    store().setSelectedDate(std::nullopt);
    FocusSessionsSectionView section(context());
    section.resize(340, 400);
    section.show();
    EXPECT_EQ(section.headerTexts(), QStringList{QStringLiteral("All Sessions")});
    EXPECT_TRUE(section.emptyMessage()->isVisibleTo(&section));
    EXPECT_EQ(section.emptyMessage()->fullText(), QStringLiteral("No completed sessions yet"));
    EXPECT_FALSE(section.list()->isVisibleTo(&section));
    const QPoint centre = section.filterButton()->rect().center();
    // With no date chosen the filter symbol is muted; selecting a date turns it green below.
    EXPECT_EQ(section.filterButton()->symbolColorAt(0), Theme::resolve(Theme::kMutedText));
    QTest::mouseClick(section.filterButton(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(filtersShown, 1);

    // Newest first; the running session is never listed.
    const QDateTime now = UiTestEnvironment::now();
    // Four stored sessions but three rows: the running one is dropped. Three rows need two
    // separators.
    store().setSessions({running("Now", now.addSecs(-30)), finished("Late", now.addSecs(-3600), 1500),
                         finished("Early", now.addSecs(-7200), 2700),
                         finished("Yesterday", now.addDays(-1), 600)});
    EXPECT_FALSE(section.emptyMessage()->isVisibleTo(&section));
    ASSERT_TRUE(section.list()->isVisibleTo(&section));
    EXPECT_EQ(section.list()->sessions().size(), 3);
    EXPECT_EQ(section.list()->separatorOffsets().size(), 2) << "none after the last row";
    ASSERT_NE(section.list()->rowAt(0), nullptr);
    EXPECT_TRUE(section.list()->rowAt(0)->showsDay()) << "All Sessions spans many days";

    // Today holds Late and Early, 1500 s + 2700 s = 4200 s = 70 min, hence the 1h 10m total;
    // Yesterday and the running Now are left out of it.
    store().setSelectedDate(now);
    EXPECT_EQ(section.headerTexts(),
              (QStringList{QStringLiteral("Today"), QStringLiteral("\u00B7"), QStringLiteral("1h 10m")}));
    EXPECT_EQ(section.list()->sessions().size(), 2);
    EXPECT_EQ(section.filterButton()->symbolColorAt(0), Theme::resolve(Theme::kGreen));

    // Three days back has no sessions, so the header total is 0m and the date message takes the
    // list's place.
    store().setSelectedDate(now.addDays(-3));
    EXPECT_EQ(section.headerTexts(),
              (QStringList{QStringLiteral("Feb 7, 2026"), QStringLiteral("\u00B7"), QStringLiteral("0m")}));
    EXPECT_EQ(section.emptyMessage()->fullText(), QStringLiteral("No sessions on this date"));
    EXPECT_TRUE(section.emptyMessage()->isVisibleTo(&section));

    // Yesterday alone: a filtered day lists its row without the day, and a single row has no
    // separator.
    store().setSelectedDate(now.addDays(-1));
    ASSERT_EQ(section.list()->sessions().size(), 1);
    EXPECT_FALSE(section.list()->rowAt(0)->showsDay()) << "the header names the chosen day";
    EXPECT_TRUE(section.list()->separatorOffsets().isEmpty());
    QTest::mouseClick(section.list()->rowAt(0), Qt::LeftButton);
    EXPECT_EQ(detailsShown, QStringList{QStringLiteral("Yesterday")});
}

TEST_F(FocusSessionsSectionTest, TheEmptyMessageHasItsPaddingAtTheHeightTheSectionAsks)
{
    store().setSelectedDate(std::nullopt);
    FocusSessionsSectionView section(context());
    const int width = 288;
    // The section is sized to what it asks for: its height for this width when it has one, else
    // its size hint. The padding checked is therefore the padding it requests, not slack from a
    // larger window.
    section.resize(width,
                   section.hasHeightForWidth() ? section.heightForWidth(width) : section.sizeHint().height());
    section.show();
    // Pending layout runs so the message's geometry is final before it is measured.
    QCoreApplication::processEvents();
    const StyledLabel* message = section.emptyMessage();
    const QRect text(message->mapTo(&section, QPoint(0, 0)), message->size());
    // The header row is the filter button's parent. QRect::bottom() is top + height - 1, which is
    // why a 1 is subtracted when counting the pixels between edges.
    const int headerBottom = section.filterButton()->parentWidget()->geometry().bottom();
    // Below the header (its 4 px padding inside it), the column's 8, then the message's own 16.
    EXPECT_GE(text.top() - headerBottom - 1, 8 + 16) << "the message sits under the header";
    EXPECT_GE(section.height() - text.bottom() - 1, 16) << "and has its padding below";
    EXPECT_GE(message->height(), message->fontMetrics().height());
}

TEST_F(FocusSessionsSectionTest, AManyRowListStaysWithin240AndMakesRowsAsTheyScrollIn)
{
    QList<FocusSession> many;
    // 500 finished sessions, each starting ten minutes before the last and lasting five, so
    // Session 0 is newest and Session 499 is last in the list.
    for (int index = 0; index < 500; ++index) {
        many.append(finished(QStringLiteral("Session %1").arg(index),
                             UiTestEnvironment::now().addSecs(-600 * (index + 1)), 300));
    }
    store().setSessions(many);
    store().setSelectedDate(std::nullopt);
    FocusSessionsSectionView section(context());
    section.resize(340, 600);
    section.show();
    QCoreApplication::processEvents();
    FocusSessionListView* list = section.list();
    // However many rows it holds, the list stops at kMaxHeight plus two pixels.
    EXPECT_EQ(list->height(), FocusSessionListView::kMaxHeight + 2);
    // Only rows near the view are made: the first showing makes between one and nineteen, and none
    // for the last session.
    const int madeAtFirst = list->madeRowCount();
    EXPECT_GT(madeAtFirst, 0);
    EXPECT_LT(madeAtFirst, 20);
    EXPECT_EQ(list->rowAt(499), nullptr);

    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    // Scrolling to the end makes the last row, yet fewer than 40 exist afterwards, so the rows
    // scrolled past cannot all have been built.
    bar->setValue(bar->maximum());
    ASSERT_NE(list->rowAt(499), nullptr);
    EXPECT_EQ(list->rowAt(499)->session().title, QStringLiteral("Session 499"));
    EXPECT_LT(list->madeRowCount(), 40);
    EXPECT_EQ(section.headerTexts(), QStringList{QStringLiteral("All Sessions")}) << "the header stays put";

    // The scroll bar lies inside the card over the rows' trailing padding, where neither their texts
    // nor the separators reach, clear of the card's border and of its rounded corners.
    const OverlayScrollBar* kit = OverlayScrollBar::of(list->scrollArea());
    ASSERT_NE(kit, nullptr);
    // The overlay bar's rect and the last row's rect, both in list coordinates.
    const QRect strip(kit->mapTo(list, QPoint(0, 0)), kit->size());
    const QRect row(list->rowAt(499)->mapTo(list, QPoint(0, 0)), list->rowAt(499)->size());
    // The strip starts past the row's right edge minus kSeparatorInset, the stretch the separators
    // stop short of.
    EXPECT_GT(strip.left(), row.right() - FocusSessionListView::kSeparatorInset) << "in the rows' padding";
    EXPECT_LE(strip.right(), list->width() - 2) << "inside the border";
    // Half the corner radius is the margin kept at the top and bottom, off the curve.
    const int corner = int(FocusSessionListView::kCornerRadius);
    EXPECT_GE(strip.top(), corner / 2) << "below the rounded top corner";
    EXPECT_LE(strip.bottom(), list->height() - 1 - corner / 2) << "above the rounded bottom corner";
}

} // namespace
} // namespace lirn::test
