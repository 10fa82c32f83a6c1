// The dashboard as the app composes it: every area's section views inside the collapsible
// sections, at the main panel's width.
#include "DashboardFixture.h"
#include "app/AppViews.h"
#include "core/Clock.h"
#include "shell/WindowManager.h"
#include "support/LayoutAudit.h"
#include "support/QtPrinters.h"
#include "ui/components/CollapsibleSection.h"
#include "ui/components/DragLayoutLayer.h"
#include "ui/components/DraggableList.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/TaskFilterState.h"
#include "ui/dashboard/ContentView.h"
#include "ui/dashboard/DashboardView.h"
#include "ui/dashboard/HeaderView.h"
#include "ui/dashboard/MainColumnView.h"
#include "ui/tasks/TasksSectionView.h"

#include <QScrollArea>
#include <QScrollBar>

namespace lirn::test {
namespace {

// The width the main panel's window gives the root view.
constexpr int kMainPanelWidth = int(WindowManager::kPanelWidth);

class ComposedDashboardTest : public DashboardFixture
{
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        signIn();
    }

    void build(int width = kMainPanelWidth)
    {
        root = std::make_unique<ContentView>(context(), AppViews::panelViews(), AppViews::modeViews(),
                                             AppViews::sectionViews());
        root->resize(width, 800);
        root->show();
        for (CollapsibleSection* section : sections()) {
            if (!section->isExpanded()) {
                section->toggle();
            }
        }
        settle();
    }

    QList<CollapsibleSection*> sections() const { return root->dashboard()->mainColumn()->sections(); }

    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void addGoal(const QString& title)
    {
        ASSERT_TRUE(
            session->goalStore().createGoal(title, std::nullopt, QStringLiteral("#3366CC"), std::nullopt));
    }

    void addTask(const QString& title, std::optional<QUuid> goalId = std::nullopt)
    {
        ASSERT_TRUE(session->taskStore().addTask(title, AppTask::Priority::medium, std::nullopt, std::nullopt,
                                                 goalId));
    }

    void addHabit(const QString& name)
    {
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = name;
        habit.createdAt = habit.updatedAt = Clock::now();
        ASSERT_TRUE(session->habitStore().createHabit(habit));
    }

    void seed()
    {
        addGoal(QStringLiteral("Ship the release"));
        addGoal(QStringLiteral("Read more"));
        for (const char* title : {"Write the notes", "Call the bank", "Plan the week"}) {
            addTask(QString::fromLatin1(title));
        }
        for (const char* name : {"Run", "Stretch"}) {
            addHabit(QString::fromLatin1(name));
        }
    }

    // The height a widget asks for at its current width.
    static int wantedHeight(const QWidget* widget)
    {
        return widget->hasHeightForWidth() ? widget->heightForWidth(widget->width())
                                           : widget->sizeHint().height();
    }

    // Each section as tall as its content asks, each list's rows one below the other, none cut
    // by its section.
    static QStringList layoutFaults(CollapsibleSection* section)
    {
        QStringList faults;
        const QString name = section->headerRow()->findChild<QWidget*>()->property("text").toString();
        if (section->height() != section->sizeHint().height()) {
            faults << QStringLiteral("%1: height %2, hint %3")
                          .arg(name)
                          .arg(section->height())
                          .arg(section->sizeHint().height());
        }
        QWidget* content = section->content();
        if (content == nullptr) {
            return faults;
        }
        const int wanted = wantedHeight(content);
        if (content->height() != wanted) {
            faults << QStringLiteral("%1: content %2 tall, wants %3")
                          .arg(name)
                          .arg(content->height())
                          .arg(wanted);
        }
        for (const DraggableList* list : content->findChildren<DraggableList*>()) {
            const DragLayoutLayer* layer = list->layoutLayer();
            int previousBottom = std::numeric_limits<int>::min();
            for (int index = 0; index < layer->items().size(); ++index) {
                const QWidget* row = layer->rowWidget(index);
                const QRect frame(row->mapTo(section, QPoint(0, 0)), row->size());
                const int rowWanted = wantedHeight(row);
                if (frame.top() < previousBottom) {
                    faults << QStringLiteral("%1: row %2 overlaps the one above").arg(name).arg(index);
                }
                if (row->height() < rowWanted) {
                    faults << QStringLiteral("%1: row %2 is %3 tall, wants %4")
                                  .arg(name)
                                  .arg(index)
                                  .arg(row->height())
                                  .arg(rowWanted);
                }
                if (frame.bottom() > section->height()) {
                    faults << QStringLiteral("%1: row %2 is cut by the section").arg(name).arg(index);
                }
                previousBottom = frame.bottom() + 1;
            }
        }
        return faults;
    }

    QStringList layoutFaults() const
    {
        QStringList faults;
        for (CollapsibleSection* section : sections()) {
            faults << layoutFaults(section);
        }
        return faults;
    }

    std::unique_ptr<ContentView> root;
};

TEST_F(ComposedDashboardTest, NoGraphicsEffectSitsInsideAnotherAtRestOrWhileASectionFades)
{
    seed();
    build();
    EXPECT_EQ(LayoutAudit::nestedGraphicsEffects(root.get()), QStringList());
    for (CollapsibleSection* section : sections()) {
        section->setReveal(0.5);
        EXPECT_EQ(LayoutAudit::nestedGraphicsEffects(root.get()), QStringList());
        section->setReveal(1);
    }
}

// The list's scroll bar lies in the column's right padding, between the cards and the panel's edge;
// the cards keep the width and place of the rows above and below them.
TEST_F(ComposedDashboardTest, TheListsScrollBarLiesInThePaddingBesideTheCards)
{
    seed();
    build();
    root->resize(kMainPanelWidth, 480);
    settle();
    MainColumnView* column = root->dashboard()->mainColumn();
    QScrollArea* scroll = column->scrollArea();
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "every section open overflows 480 px";
    const OverlayScrollBar* bar = OverlayScrollBar::of(scroll);
    ASSERT_NE(bar, nullptr);
    const auto inColumn = [column](const QWidget* widget) {
        return QRect(widget->mapTo(column, QPoint(0, 0)), widget->size());
    };
    const QRect strip = inColumn(bar);
    const QRect header = inColumn(column->findChild<HeaderView*>());
    for (CollapsibleSection* section : sections()) {
        const QRect card = inColumn(section);
        EXPECT_EQ(card.left(), header.left());
        EXPECT_EQ(card.right(), header.right()) << "as wide as the header";
        EXPECT_GT(strip.left(), card.right()) << "the bar beside the card";
    }
    EXPECT_LT(strip.right(), column->width() - 1) << "inside the panel";
}

TEST_F(ComposedDashboardTest, SectionsFollowTheirContentWithinOneTurnOfTheEventLoop)
{
    seed();
    build();
    ASSERT_EQ(layoutFaults(), QStringList());

    const struct
    {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"a goal added", [this] { addGoal(QStringLiteral("Learn to sail")); }},
        {"a task added", [this] { addTask(QStringLiteral("Book the flights")); }},
        {"a task completed",
         [this] { session->taskStore().toggleCompletion(session->taskStore().tasks().first().id); }},
        {"a habit removed",
         [this] { session->habitStore().deleteHabit(session->habitStore().habits().first()); }},
        {"a habit added", [this] { addHabit(QStringLiteral("Meditate")); }},
        {"a goal's first linked task",
         [this] { addTask(QStringLiteral("Draft chapter one"), session->goalStore().goals().first().id); }},
        {"the last goal removed",
         [this] {
             while (!session->goalStore().goals().isEmpty()) {
                 session->goalStore().deleteGoal(session->goalStore().goals().first());
             }
         }},
    };
    for (const auto& change : changes) {
        change.apply();
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(), QStringList()) << "after " << change.change;
    }
}

// The room a section's content has below its last shown part: none, when it is as tall as what it
// shows.
int spareHeight(const QWidget* content)
{
    int bottom = content->contentsMargins().top();
    for (const QWidget* part : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (part->isVisibleTo(content)) {
            bottom = std::max(bottom, part->geometry().bottom() + 1);
        }
    }
    return content->height() - content->contentsMargins().bottom() - bottom;
}

TEST_F(ComposedDashboardTest, TheTasksSectionIsAsTallAsTheTasksItsFilterShows)
{
    seed();
    addTask(QStringLiteral("Draft chapter one"), session->goalStore().goals().first().id);
    build();
    auto* tasks = root->findChild<TasksSectionView*>();
    ASSERT_NE(tasks, nullptr);
    CollapsibleSection* section = sections().at(2);
    ASSERT_EQ(section->content(), tasks);
    ASSERT_EQ(spareHeight(tasks), 0);
    const int unfiltered = section->height();
    const qsizetype all = tasks->rows().size();
    ASSERT_GT(all, 1);

    TaskFilterState* filter = tasks->filter();
    const struct
    {
        const char* change;
        std::function<void()> apply;
        qsizetype rows;
    } changes[] = {
        {"filtered to a goal", [&] { filter->setGoalId(session->goalStore().goals().first().id); }, 1},
        {"filtered to a day without tasks", [&] { filter->setDay(QDate(2020, 1, 1)); }, 0},
        {"the day cleared", [&] { filter->setDay(std::nullopt); }, 1},
        {"the goal cleared", [&] { filter->setGoalId(std::nullopt); }, all},
    };
    for (const auto& change : changes) {
        change.apply();
        QCoreApplication::processEvents();
        EXPECT_EQ(tasks->rows().size(), change.rows) << change.change;
        EXPECT_EQ(spareHeight(tasks), 0) << "the section keeps room after " << change.change;
        EXPECT_EQ(layoutFaults(section), QStringList()) << "after " << change.change;
        if (change.rows < all) {
            EXPECT_LT(section->height(), unfiltered) << change.change;
        }
    }
    EXPECT_EQ(section->height(), unfiltered);
}

TEST_F(ComposedDashboardTest, SettingsFitsTheMainPanelWithoutScrollingSideways)
{
    // The panel's own width first, then the wider one the views were first drawn at.
    for (const int width : {kMainPanelWidth, 376}) {
        build(width);
        root->dashboard()->setShowSettings(true);
        settle();
        EXPECT_EQ(LayoutAudit::widgetsPastWindowEdge(root.get()), QStringList()) << "at " << width << " px";
        EXPECT_EQ(LayoutAudit::labelsCutWithoutEllipsis(root.get()), QStringList())
            << "at " << width << " px";
    }
}

} // namespace
} // namespace lirn::test
