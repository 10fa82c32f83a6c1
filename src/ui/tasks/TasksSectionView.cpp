/*
 * Builds the tasks section: a header with filter label and filter button, a card holding a
 * draggable list of up to kMaxShownRows task rows, a "more" caption and an empty-state view.
 * refresh runs on each change of the task store, the goal store or the filter; it filters the
 * tasks, reuses rows by task id in m_rows, builds missing ones, parks and deletes the rest, and
 * updates the list keys, caption, empty view, label and button. DraggableList asks rowContent for
 * each index and reports a new order to reorder, which writes it to the task store. Rows not
 * placed in the list wait under the hidden m_parking widget.
 */
#include "ui/tasks/TasksSectionView.h"

#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CardBackground.h"
#include "ui/components/CardOutline.h"
#include "ui/components/DateText.h"
#include "ui/components/DraggableList.h"
#include "ui/components/HexColor.h"
#include "ui/components/IconButton.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/TaskFilterState.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/tasks/EmptyTasksView.h"
#include "ui/tasks/ProjectTag.h"
#include "ui/tasks/TaskRowView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lirn {

namespace {

constexpr qreal kCardRadius = 10;
constexpr qreal kLabelTextSize = 11;
constexpr qreal kLabelSymbolSize = 10;
constexpr qreal kTasksSectionViewDotSide = 7;
constexpr int kLabelSpacing = 6;
constexpr int kFilterButtonSide = 28;
constexpr qreal kFilterSymbolSize = 11;
constexpr int kSeparatorInset = 16;

bool sameDay(const QDateTime& instant, const QDate& day)
{
    // Compares the local calendar date of the instant with the given day.
    return instant.toLocalTime().date() == day;
}

// The header's filter label: a symbol or a dot, then one line of text.
class FilterLabelView : public QWidget
{
public:
    explicit FilterLabelView(QWidget* parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        Theme::repaintOnAppearanceChange(this);
    }

    void setLabel(const TasksSectionView::FilterLabel& label)
    {
        m_label = label;
        setAccessibleName(label.text);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int lead = leadWidth();
        // Width is the lead plus the full text; height is the font's height but never under 14.
        return QSize(lead + metrics.horizontalAdvance(m_label.text), std::max(metrics.height(), 14));
    }

    // At the minimum, 20 px remain for the text, which paintEvent then elides.
    QSize minimumSizeHint() const override { return QSize(leadWidth() + 20, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal middle = height() / 2.0;
        // When there is a dot colour the dot is drawn and any symbol is ignored; leadWidth follows
        // the same choice.
        if (m_label.dotColor) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colorFromHex(*m_label.dotColor));
            painter.drawEllipse(QRectF(0, middle - kTasksSectionViewDotSide / 2, kTasksSectionViewDotSide,
                                       kTasksSectionViewDotSide));
        } else if (!m_label.symbol.isEmpty()) {
            Symbols::paint(painter,
                           QRectF(0, middle - kLabelSymbolSize / 2, kLabelSymbolSize, kLabelSymbolSize),
                           m_label.symbol, kLabelSymbolSize, Theme::resolve(m_label.color));
        }
        painter.setFont(font());
        painter.setPen(Theme::resolve(m_label.color));
        const QRect textRect(leadWidth(), 0, std::max(width() - leadWidth(), 0), height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_label.text, Qt::ElideRight, textRect.width()));
    }

private:
    QFont font() const { return TextStyles::plain(kLabelTextSize).font(); }

    int leadWidth() const
    {
        if (m_label.dotColor) {
            return int(kTasksSectionViewDotSide) + kLabelSpacing;
        }
        return m_label.symbol.isEmpty() ? 0 : int(kLabelSymbolSize) + kLabelSpacing;
    }

    TasksSectionView::FilterLabel m_label;
};

// The filter button: the symbol alone, green while a filter is active; the whole square clicks.
IconButton::Look filterButtonLook(bool active)
{
    const AdaptiveColor color = active ? Theme::kGreen : Theme::kMutedText;
    return IconButton::Look::bare(kFilterButtonSide, kFilterSymbolSize, QFont::Normal, color, color);
}

// The list's card: card fill behind the rows, a hairline over them so that a goal bar lies inside
// the card's border.
class ListCard : public QWidget
{
public:
    explicit ListCard(QWidget* parent)
        : QWidget(parent)
    {
        new CardOutline(this, kCardRadius);
        Theme::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Only the fill is painted here; the rows and the outline are child widgets drawn above
        // it.
        paintCardFill(painter, rect(), kCardRadius);
    }
};

} // namespace

QList<AppTask> TasksSectionView::filteredTasks(const QList<AppTask>& tasks, const TaskFilterState& filter)
{
    QList<AppTask> result;
    for (const AppTask& task : tasks) {
        // showCompleted picks one side only: true keeps just completed tasks and false just open
        // ones, so no setting shows both.
        if (task.isCompleted != filter.showCompleted()) {
            continue;
        }
        // The due day decides alone when there is one.
        if (filter.day() && !sameDay(task.dueDate.value_or(task.createdAt), *filter.day())) {
            continue;
        }
        // A task with no goal never matches a set goal filter.
        if (filter.goalId() && task.goalId != filter.goalId()) {
            continue;
        }
        // Tags are compared through ProjectTag::same, and a task without a tag never matches a set
        // tag filter.
        if (filter.tag() && !(task.projectTag && ProjectTag::same(*task.projectTag, *filter.tag()))) {
            continue;
        }
        // The store's order is kept.
        result << task;
    }
    return result;
}

TasksSectionView::FilterLabel TasksSectionView::filterLabel(const TaskFilterState& filter,
                                                            const QList<Goal>& goals)
{
    // One label is chosen in order of precedence: day, then goal, then tag, else the show choice.
    if (filter.day()) {
        return {QStringLiteral("calendar"), std::nullopt, DateText::mediumDate(*filter.day()),
                Theme::kGreenText};
    }
    if (filter.goalId()) {
        const auto goal = std::find_if(goals.cbegin(), goals.cend(), [&filter](const Goal& candidate) {
            return candidate.id == *filter.goalId();
        });
        // A goal id not found among the goals falls through to the tag or show label.
        if (goal != goals.cend()) {
            return {QString(), goal->color, goal->title, Theme::kSecondaryText};
        }
    }
    if (filter.tag()) {
        return {QStringLiteral("tag"), std::nullopt, *filter.tag(), Theme::kGreenText};
    }
    return {QString(), std::nullopt, filter.showCompleted() ? tr("Completed") : tr("Incomplete"),
            Theme::kMutedText};
}

bool TasksSectionView::isAnyFilterActive(const TaskFilterState& filter)
{
    // Showing completed tasks counts as active, while the default open-tasks view does not.
    return filter.day() || filter.showCompleted() || filter.goalId() || filter.tag();
}

std::optional<QString> TasksSectionView::moreCaption(qsizetype matching)
{
    if (matching <= kMaxShownRows) {
        return std::nullopt;
    }
    // Example: with three more matches than kMaxShownRows the caption reads "3 more".
    return tr("%1 more").arg(matching - kMaxShownRows);
}

TasksSectionView::TasksSectionView(const ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_filter(new TaskFilterState(this))
    , m_header(new QWidget(this))
    , m_card(new ListCard(this))
    , m_caption(new StyledLabel(QString(), TextStyles::monoCaptionStyle(), this))
    , m_captionBox(new QWidget(this))
    , m_empty(new EmptyTasksView(false, false, this))
    , m_parking(new QWidget(this))
{
    // Rows waiting under the parking widget stay unseen because it is hidden.
    m_parking->hide();
    auto* headerLayout = BoxLayouts::row(m_header, {0, 0, 0, 8}, 6);
    auto* label = new FilterLabelView(m_header);
    label->setObjectName(QStringLiteral("filterLabel"));
    auto* button = new IconButton(QStringLiteral("line.3.horizontal.decrease"), tr("Filter"),
                                  filterButtonLook(false), m_header);
    button->setObjectName(QStringLiteral("filterButton"));
    headerLayout->addWidget(label, 1);
    headerLayout->addWidget(button);
    connect(button, &QAbstractButton::clicked, this,
            [this] { m_context.actions.showTaskFilter(QPointer<TaskFilterState>(m_filter)); });

    m_list = new DraggableList(
        0, kCardRadius,
        [this](int index, bool isDragging, bool isLast) { return rowContent(index, isDragging, isLast); },
        [this](const QStringList& keys) { reorder(keys); }, m_card);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(m_list);

    auto* captionLayout = new QVBoxLayout(m_captionBox);
    captionLayout->setContentsMargins(4, 6, 4, 0);
    captionLayout->addWidget(m_caption);

    auto* layout = BoxLayouts::column(this, {}, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_card);
    layout->addWidget(m_captionBox);
    layout->addWidget(m_empty);
    // Given more height than its rows need, the section keeps to the top.
    layout->addStretch(1);

    // A null store is skipped: refresh then finds no tasks, and goal lookups find none.
    if (m_context.taskStore) {
        connect(m_context.taskStore, &TaskStore::tasksChanged, this, &TasksSectionView::refresh);
    }
    if (m_context.goalStore) {
        connect(m_context.goalStore, &GoalStore::goalsChanged, this, &TasksSectionView::refresh);
    }
    connect(m_filter, &TaskFilterState::changed, this, &TasksSectionView::refresh);
    // Fills the section once for the current stores and filter.
    refresh();
}

void TasksSectionView::refresh()
{
    const QList<AppTask> tasks = m_context.taskStore ? m_context.taskStore->tasks() : QList<AppTask>();
    const QList<AppTask> matching = filteredTasks(tasks, *m_filter);
    // Only the first kMaxShownRows matches get rows; the rest are counted in the caption.
    m_shown = matching.mid(0, kMaxShownRows);

    QStringList keys;
    QHash<QUuid, QPointer<TaskRowView>> kept;
    for (const AppTask& task : m_shown) {
        keys << task.id.toString();
        // take removes the entry, so what is left in m_rows after the loop is exactly the rows of
        // tasks no longer shown.
        QPointer<TaskRowView> row = m_rows.take(task.id);
        if (row) {
            // A kept row is updated in place, so a running check-off and the hover carry on.
            row->setTask(task, goalOf(task));
        } else {
            row = buildRow(task);
        }
        kept.insert(task.id, row);
    }
    // Rows of tasks no longer shown go; later, since one of them may be handling the click that
    // changed the store.
    for (const QPointer<TaskRowView>& row : std::as_const(m_rows)) {
        // The guarded pointer is null if the row was already deleted.
        if (row) {
            row->hide();
            // Moved under the parking widget first so it leaves the list's wrapper before it is
            // deleted.
            row->setParent(m_parking);
            row->deleteLater();
        }
    }
    m_rows = kept;
    // The list is given new items only when the ids or their order changed, not for changes inside
    // a task.
    if (keys != m_list->items()) {
        m_list->setItems(keys);
    }

    const bool empty = m_shown.isEmpty();
    m_card->setVisible(!empty);
    const std::optional<QString> caption = moreCaption(matching.size());
    m_caption->setText(caption.value_or(QString()));
    m_captionBox->setVisible(caption.has_value());
    // The empty view is told whether a day filter is set and whether completed tasks are shown.
    m_empty->setState(m_filter->day().has_value(), m_filter->showCompleted());
    m_empty->setVisible(empty);

    m_label = filterLabel(*m_filter, m_context.goalStore ? m_context.goalStore->goals() : QList<Goal>());
    // The label is found by the object name given in the constructor.
    static_cast<FilterLabelView*>(m_header->findChild<QWidget*>(QStringLiteral("filterLabel")))
        ->setLabel(m_label);
    static_cast<IconButton*>(filterButton())->setLook(filterButtonLook(isAnyFilterActive(*m_filter)));
}

QWidget* TasksSectionView::rowContent(int index, bool isDragging, bool isLast)
{
    // An index outside the shown tasks gets no widget.
    if (index < 0 || index >= m_shown.size()) {
        return nullptr;
    }
    const AppTask& task = m_shown[index];
    auto* wrapper = new QWidget;
    auto* layout = BoxLayouts::column(wrapper, {}, 0);
    // The dragged row and its floating copy are stand-ins; the row itself waits aside, so that
    // its state (a check-off under way, the hover) outlives the drag.
    TaskRowView* row = nullptr;
    // While dragging, the kept row is moved to parking and a fresh row with no callbacks and no
    // commit context is shown in its place.
    if (isDragging) {
        if (const QPointer<TaskRowView>& kept = m_rows.value(task.id)) {
            kept->setParent(m_parking);
        }
        row = new TaskRowView(task, goalOf(task), {}, {}, nullptr, wrapper);
    } else {
        // Otherwise the kept row is used, or one is built and stored under the task's id; adding
        // it to the layout moves it into the wrapper.
        row = m_rows.value(task.id);
        if (!row) {
            row = buildRow(task);
            m_rows.insert(task.id, row);
        }
    }
    layout->addWidget(row);
    row->show();
    // Every row but the last gets an inset separator below it; drag copies never do.
    if (!isLast && !isDragging) {
        auto* separatorBox = new QWidget(wrapper);
        auto* separatorLayout = new QHBoxLayout(separatorBox);
        separatorLayout->setContentsMargins(kSeparatorInset, 0, kSeparatorInset, 0);
        separatorLayout->addWidget(new Separator(separatorBox));
        layout->addWidget(separatorBox);
    }
    return wrapper;
}

TaskRowView* TasksSectionView::buildRow(const AppTask& task)
{
    const QPointer<TaskStore> store = m_context.taskStore;
    const QUuid id = task.id;
    // Reports failure once the store is gone, which makes the row restore its look.
    auto onToggle = [store, id] { return store && store->toggleCompletion(id); };
    // The task is looked up by id when tapped, so the detail gets the copy shown now, and nothing
    // opens if it is no longer shown.
    auto onTap = [this, id] {
        const auto found = std::find_if(m_shown.cbegin(), m_shown.cend(),
                                        [&id](const AppTask& shown) { return shown.id == id; });
        if (found != m_shown.cend()) {
            m_context.actions.showTaskDetail(*found);
        }
    };
    // The store is the commit context, so a delayed toggle still runs after the row is deleted; a
    // new row starts under the parking widget until rowContent places it.
    auto* row = new TaskRowView(task, goalOf(task), onToggle, onTap, store.data(), m_parking);
    return row;
}

std::optional<Goal> TasksSectionView::goalOf(const AppTask& task) const
{
    // No goal id, no goal store, or an id with no goal all give no goal.
    if (!task.goalId || !m_context.goalStore) {
        return std::nullopt;
    }
    for (const Goal& goal : m_context.goalStore->goals()) {
        if (goal.id == *task.goalId) {
            return goal;
        }
    }
    return std::nullopt;
}

void TasksSectionView::reorder(const QStringList& keys)
{
    if (!m_context.taskStore) {
        return;
    }
    QList<QUuid> ids;
    for (const QString& key : keys) {
        // A key that is not a valid id becomes a null QUuid.
        ids << QUuid(key);
    }
    m_context.taskStore->reorderTasks(ids);
}

QList<TaskRowView*> TasksSectionView::rows() const
{
    QList<TaskRowView*> rows;
    // Rows come in the shown order; ids whose row is gone are skipped.
    for (const AppTask& task : m_shown) {
        if (TaskRowView* row = m_rows.value(task.id)) {
            rows << row;
        }
    }
    return rows;
}

QAbstractButton* TasksSectionView::filterButton() const
{
    return m_header->findChild<QAbstractButton*>(QStringLiteral("filterButton"));
}

QString TasksSectionView::captionText() const
{
    // A hidden caption reads as empty.
    return m_captionBox->isHidden() ? QString() : m_caption->fullText();
}

QList<bool> TasksSectionView::separators() const
{
    QList<bool> result;
    for (int index = 0; index < m_list->items().size(); ++index) {
        const QWidget* wrapper = m_list->layoutLayer()->rowWidget(index);
        // One entry for each list item: true when its wrapper holds a separator, false when it has
        // none or there is no wrapper.
        result << (wrapper && wrapper->findChild<Separator*>() != nullptr);
    }
    return result;
}

} // namespace lirn
