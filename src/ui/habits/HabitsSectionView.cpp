/*
 * Shows the store's first five habits as draggable rows in a rounded card, with a caption counting
 * the rest, or an empty state with a create button while the store has none. refresh() runs at
 * construction and on every habitsChanged signal. It switches between the two pages and sets the
 * caption. Only when the shown habits differ does it hand their ids, as text keys, to the list,
 * which calls buildRow for each row. A drop comes back through reorder, which parses the keys into
 * ids for the store.
 */
#include "ui/habits/HabitsSectionView.h"

#include "core/UuidText.h"
#include "stores/HabitStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CardBackground.h"
#include "ui/components/DraggableList.h"
#include "ui/components/PaintedMarks.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/habits/CompactHabitRow.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kHabitsSectionViewCardRadius = 10;
constexpr int kDividerInset = 16;

// "Create Habit" of the empty state: its text outlined by a rounded rectangle in the control outline
// (a hairline disappears into the panel, and it is the state's only action).
class OutlinedButton : public QAbstractButton
{
public:
    OutlinedButton(const QString& text, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(text);
        // The button paints its own text, so the accessible name is set to the same words.
        setAccessibleName(text);
        setFont(TextStyles::plain(12, QFont::Medium).font());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        Theme::repaintOnAppearanceChange(this);
    }

    QSize sizeHint() const override
    {
        // Leaves 12 pixels on each side of the text and 6 above and below it.
        return QSize(fontMetrics().horizontalAdvance(text()) + 24, fontMetrics().height() + 12);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor edge = Theme::resolve(Theme::kControlOutline);
        paintCardOutline(painter, rect(), 8, edge);
        PaintedMarks::record(painter, rect(), edge, QStringLiteral("button's edge"));
        painter.setPen(Theme::resolve(Theme::kSecondaryText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

HabitsSectionView::HabitsSectionView(const ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    auto* layout = BoxLayouts::column(this, {}, 0);
    m_empty = buildEmptyState();
    m_listPage = buildList();
    layout->addWidget(m_empty);
    layout->addWidget(m_listPage);
    // Without a store there is no connection, and refresh shows the empty state.
    if (m_context.habitStore) {
        connect(m_context.habitStore, &HabitStore::habitsChanged, this, &HabitsSectionView::refresh);
    }
    refresh();
}

QList<Habit> HabitsSectionView::visibleHabits(const QList<Habit>& habits)
{
    // Fewer than five habits are returned as they are; three habits give three rows.
    return habits.mid(0, kVisibleRows);
}

QString HabitsSectionView::hiddenCaption(qsizetype habitCount)
{
    // Seven habits give "+ 2 more". Five give 0 and an empty caption, and fewer give a negative
    // count, which is also empty.
    const qsizetype hidden = habitCount - kVisibleRows;
    return hidden >= 1 ? tr("+ %1 more").arg(hidden) : QString();
}

QWidget* HabitsSectionView::buildEmptyState()
{
    auto* empty = new QWidget(this);
    auto* layout = BoxLayouts::column(empty, {0, 24, 0, 24}, 10);
    layout->addWidget(
        new SymbolView(QStringLiteral("calendar.badge.checkmark"), 20, Theme::kMutedText, empty), 0,
        Qt::AlignHCenter);
    auto* text =
        new StyledLabel(tr("No habits yet"), TextStyles::plain(12).withColor(Theme::kMutedText), empty);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    m_create = new OutlinedButton(tr("Create Habit"), empty);
    connect(m_create, &QAbstractButton::clicked, this, [this] { m_context.actions.showCreateHabit(); });
    layout->addWidget(m_create, 0, Qt::AlignHCenter);
    return empty;
}

QWidget* HabitsSectionView::buildList()
{
    auto* page = new QWidget(this);
    auto* layout = BoxLayouts::column(page, {}, 0);
    m_card = RoundedFill::card(kHabitsSectionViewCardRadius, page);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    // The row builder and the drop handler capture this view; the list calls them to build rows
    // and to report a new order.
    m_list = new DraggableList(
        0, kHabitsSectionViewCardRadius,
        [this](int index, bool isDragging, bool isLast) { return buildRow(index, isDragging, isLast); },
        [this](const QStringList& newOrder) { reorder(newOrder); }, m_card);
    cardLayout->addWidget(m_list);
    layout->addWidget(m_card);
    m_more = new StyledLabel(QString(), TextStyles::monoCaptionStyle(), page);
    m_more->setAlignment(Qt::AlignCenter);
    m_more->setContentsMargins(4, 6, 4, 0);
    layout->addWidget(m_more);
    return page;
}

QWidget* HabitsSectionView::buildRow(int index, bool isDragging, bool isLast)
{
    // An index outside the shown habits still gets a blank widget, so the list always receives
    // something to place.
    if (index < 0 || index >= m_visible.size()) {
        return new QWidget;
    }
    auto* row = new QWidget;
    auto* layout = BoxLayouts::column(row, {}, 0);
    layout->addWidget(new CompactHabitRow(m_context, m_visible[index], isDragging, row));
    // Every row but the last gets a separator, so no line runs along the card's bottom edge.
    if (!isLast) {
        layout->addWidget(new Separator(Separator::Look::betweenRows(kDividerInset), row));
    }
    return row;
}

void HabitsSectionView::refresh()
{
    const QList<Habit> habits = m_context.habitStore ? m_context.habitStore->habits() : QList<Habit>();
    const QList<Habit> visible = visibleHabits(habits);
    // Both pages sit in one column, and exactly one of them is visible at a time.
    m_empty->setVisible(habits.isEmpty());
    m_listPage->setVisible(!habits.isEmpty());
    const QString caption = hiddenCaption(habits.size());
    m_more->setText(caption);
    m_more->setVisible(!caption.isEmpty());
    // The caption is already updated above, so a sixth habit changes only the caption. The items
    // check makes the first call fill the list even when both habit lists are empty.
    if (visible == m_visible && !m_list->items().isEmpty()) {
        return;
    }
    m_visible = visible;
    QStringList keys;
    // as_const keeps the loop from detaching the shared list.
    for (const Habit& habit : std::as_const(m_visible)) {
        keys.append(UuidText::format(habit.id));
    }
    m_list->setItems(keys);
}

void HabitsSectionView::reorder(const QStringList& newOrder)
{
    if (!m_context.habitStore) {
        return;
    }
    QList<QUuid> ids;
    for (const QString& key : newOrder) {
        // Keys that do not parse are dropped, so the store gets only valid ids, and at most the
        // five shown ones.
        if (const std::optional<QUuid> id = UuidText::parse(key)) {
            ids.append(*id);
        }
    }
    m_context.habitStore->reorderHabits(ids);
}

} // namespace lirn
