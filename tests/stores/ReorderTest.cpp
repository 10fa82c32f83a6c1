// Re-ordering of the visible subset of tasks, goals and habits: one table of cases for all three.
#include "StoreTest.h"

#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"

#include <QHash>

using namespace lirn;
using namespace lirn::test;

namespace {

// A store over records named A, B, C, ... whose sort orders are their positions.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual void reorder(const QList<QUuid>& ids) = 0;
    // "name:sortOrder" in list order.
    virtual QStringList listed() const = 0;
};

template<typename Store, typename Record, auto list, auto reorderFn, auto name>
class SubjectOf : public Subject
{
public:
    explicit SubjectOf(std::unique_ptr<Store> store)
        : m_store(std::move(store))
    {}
    void reorder(const QList<QUuid>& ids) override { (m_store.get()->*reorderFn)(ids); }
    QStringList listed() const override
    {
        QStringList entries;
        for (const Record& record : (m_store.get()->*list)()) {
            entries << QString("%1:%2").arg(record.*name).arg(record.sortOrder);
        }
        return entries;
    }

private:
    std::unique_ptr<Store> m_store;
};

template<typename Record> Record named(const QString& name, int position, const QUuid& id)
{
    Record record;
    record.id = id;
    record.sortOrder = position;
    record.createdAt = Clock::now();
    record.updatedAt = record.createdAt;
    if constexpr (std::is_same_v<Record, Habit>) {
        record.name = name;
    } else {
        record.title = name;
    }
    return record;
}

struct Kind
{
    const char* table;
    const char* nameColumn;
    std::function<std::unique_ptr<Subject>(const std::shared_ptr<DatabaseManager>&,
                                           const QHash<QString, QUuid>&, std::function<void()>)>
        make;
};

// Inserts the named records in order, then builds the store.
template<typename Repo, typename Record, typename Build>
std::unique_ptr<Subject> seeded(const std::shared_ptr<DatabaseManager>& db, const QHash<QString, QUuid>& ids,
                                Build build)
{
    auto repo = std::make_shared<Repo>(db);
    QStringList names = ids.keys();
    names.sort();
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(repo->insert(named<Record>(names[i], i, ids[names[i]])));
    }
    return build(repo);
}

const Kind kKinds[] = {
    {"tasks", "title",
     [](const auto& db, const auto& ids, auto onWrite) {
         return seeded<TaskRepository, AppTask>(db, ids, [&](auto repo) -> std::unique_ptr<Subject> {
             auto store = std::make_unique<TaskStore>(repo);
             store->load();
             store->setOnWrite(onWrite);
             return std::make_unique<
                 SubjectOf<TaskStore, AppTask, &TaskStore::tasks, &TaskStore::reorderTasks, &AppTask::title>>(
                 std::move(store));
         });
     }},
    {"goals", "title",
     [](const auto& db, const auto& ids, auto onWrite) {
         return seeded<GoalRepository, Goal>(db, ids, [&](auto repo) -> std::unique_ptr<Subject> {
             auto store = std::make_unique<GoalStore>(repo);
             store->setOnWrite(onWrite);
             return std::make_unique<
                 SubjectOf<GoalStore, Goal, &GoalStore::goals, &GoalStore::reorderGoals, &Goal::title>>(
                 std::move(store));
         });
     }},
    {"habits", "name",
     [](const auto& db, const auto& ids, auto onWrite) {
         return seeded<HabitRepository, Habit>(db, ids, [&](auto repo) -> std::unique_ptr<Subject> {
             auto store = std::make_unique<HabitStore>(repo, std::make_shared<HabitCompletionRepository>(db),
                                                       std::make_shared<FocusSessionRepository>(db));
             store->setOnWrite(onWrite);
             return std::make_unique<
                 SubjectOf<HabitStore, Habit, &HabitStore::habits, &HabitStore::reorderHabits, &Habit::name>>(
                 std::move(store));
         });
     }},
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.table;
}

class ReorderTest : public StoreTest, public ::testing::WithParamInterface<Kind>
{
protected:
    const QHash<QString, QUuid> ids{
        {"A", uuid(1)}, {"B", uuid(2)}, {"C", uuid(3)}, {"D", uuid(4)}, {"E", uuid(5)}};

    QList<QUuid> idsOf(const QString& names) const
    {
        QList<QUuid> list;
        for (const QChar name : names) {
            list << ids.value(name, uuid(99)); // X and other letters: an id no record has
        }
        return list;
    }

    QString storedOrder() const
    {
        QString order;
        for (const SqlRow& row : db->query(QString("SELECT %1 AS name FROM %2 ORDER BY sort_order")
                                               .arg(GetParam().nameColumn, GetParam().table))) {
            order += *row.text("name");
        }
        return order;
    }
};

QStringList withPositions(const QString& names)
{
    QStringList entries;
    for (int i = 0; i < names.size(); ++i) {
        entries << QString("%1:%2").arg(names[i]).arg(i);
    }
    return entries;
}

} // namespace

TEST_P(ReorderTest, NamedRecordsTakeTheSlotsOfNamedRecords)
{
    const struct
    {
        const char* ids;
        const char* expected;
        const char* why;
    } cases[] = {
        {"DB", "ADCBE", "D takes B's slot, B takes D's; the others stay"},
        {"CA", "CBADE", "a filtered list that shows C and A"},
        {"EDCBA", "EDCBA", "every record named"},
        {"XCA", "CBADE", "a stale id first is dropped"},
        {"CXA", "CBADE", "a stale id in the middle cannot leave C in two slots"},
        {"CCA", "CBADE", "a repeated id cannot leave C in two slots and lose A"},
        {"BB", "ABCDE", "a repeated id alone changes nothing"},
        {"X", "ABCDE", "only a stale id"},
        {"", "ABCDE", "no ids"},
    };
    for (const auto& c : cases) {
        for (const char* table : {"tasks", "goals", "habits"}) {
            exec(QString("DELETE FROM ") + table);
        }
        int calls = 0;
        std::unique_ptr<Subject> subject = GetParam().make(db, ids, [&calls] { ++calls; });
        subject->reorder(idsOf(c.ids));
        EXPECT_EQ(subject->listed(), withPositions(c.expected)) << c.ids << ": " << c.why;
        EXPECT_EQ(storedOrder(), c.expected) << c.ids << ": " << c.why;
        EXPECT_EQ(calls, 1) << c.ids;
    }
    EXPECT_EQ(queued(), QStringList{}) << "re-ordering is not queued for sync";
}

TEST_P(ReorderTest, AFailedSortOrderWriteKeepsTheNewOrderInMemory)
{
    int calls = 0;
    std::unique_ptr<Subject> subject = GetParam().make(db, ids, [&calls] { ++calls; });
    failOn(GetParam().table, "UPDATE");
    subject->reorder(idsOf("CA"));
    EXPECT_EQ(subject->listed(), withPositions("CBADE"));
    EXPECT_EQ(storedOrder(), "ABCDE") << "the transaction wrote nothing";
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReorderTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.table); });
