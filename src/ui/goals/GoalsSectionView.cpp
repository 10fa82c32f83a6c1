/*
 * Builds the goals section from three parts: a header with a status label and a switch button, an
 * empty-state row, and a DraggableList of goal cards. It keeps them in step with the goal store.
 * refresh() filters the store's goals by completion and updates the cards it already has. It drops
 * the cards of goals that left the list, and passes the new key order to the list only when that
 * order changed. The list asks rowFor for each row. Except while dragging, a row is a throwaway
 * CardSlot around a card the section keeps in m_cards, so rebuilt rows do not destroy cards. A
 * drag hands the new key order to reorder, which passes ids to the store; a later goalsChanged
 * re-runs refresh.
 */
#include "ui/goals/GoalsSectionView.h"

#include "core/DayChangeMonitor.h"
#include "core/UuidText.h"
#include "stores/GoalStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DraggableList.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalCardView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace lirn {

namespace {

// Shared by the switch button and the empty-state symbol, so both symbols are drawn at one size.
constexpr qreal kSymbolSize = 11;

// The button that switches lists: a bare symbol in its colour.
IconButton::Look switchLook(const AdaptiveColor& color)
{
    return IconButton::Look::bare(16, kSymbolSize, QFont::Normal, color, color);
}

// A row slot of the list. The list builds and discards slots freely; the card in a slot is the
// section's, and goes back to the section when the slot is discarded.
class CardSlot : public QWidget
{
public:
    // The layout makes the slot the card's parent. show() is needed because a card that comes back
    // from the stash was hidden there.
    CardSlot(GoalCardView* card, QWidget* stash)
        : m_card(card)
        , m_stash(stash)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        card->show();
    }

    // The card goes back to the stash only if it still exists and is still this slot's child. If a
    // newer slot has already taken the card, its parent is that slot and it is left alone. If it
    // were not moved out, the card would be deleted along with the slot as its child.
    ~CardSlot() override
    {
        if (m_card && m_card->parentWidget() == this && m_stash) {
            m_card->hide();
            m_card->setParent(m_stash);
        }
    }

private:
    // Guarded pointers, so a card that refresh has deleted, or a stash that is gone, reads as null
    // here instead of dangling.
    QPointer<GoalCardView> m_card;
    QPointer<QWidget> m_stash;
};

// The list's item key is the goal id as text. card() uses the same format, and reorder parses it
// back to an id.
QString keyOf(const Goal& goal)
{
    return UuidText::format(goal.id);
}

} // namespace

GoalsSectionView::GoalsSectionView(const ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    // A hidden child of the section. It owns cards that no row currently shows, which keeps them
    // alive off screen.
    m_stash = new QWidget(this);
    m_stash->hide();
    m_list = new DraggableList(
        4, 0, [this](int index, bool isDragging, bool) { return rowFor(index, isDragging); },
        [this](const QStringList& keys) { reorder(keys); }, this);

    auto* layout = BoxLayouts::column(this, {}, 0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildEmptyState());
    layout->addWidget(m_list);

    // With no store, refresh sees an empty goal list and the section shows its empty state.
    if (GoalStore* store = context.goalStore) {
        connect(store, &GoalStore::goalsChanged, this, &GoalsSectionView::refresh);
    }
    if (DayChangeMonitor* day = context.dayChange) {
        // A day change only restyles the live cards. It does not filter the goals again or rebuild
        // any rows.
        connect(day, &DayChangeMonitor::dayChanged, this, [this] {
            for (const QPointer<GoalCardView>& card : std::as_const(m_cards)) {
                if (card) {
                    card->refreshLook();
                }
            }
        });
    }
    // Both must run after the widgets above exist, because they write into m_status, m_switch,
    // m_empty and m_list.
    refreshHeader();
    refresh();
}

// Keeps store order. For example, [A active, B done, C active] with showCompleted false gives [A,
// C], and with true gives [B].
QList<Goal> GoalsSectionView::visibleGoals(const QList<Goal>& goals, bool showCompleted)
{
    QList<Goal> visible;
    std::copy_if(goals.begin(), goals.end(), std::back_inserter(visible),
                 [showCompleted](const Goal& goal) { return goal.isCompleted == showCompleted; });
    return visible;
}

void GoalsSectionView::setShowCompleted(bool showCompleted)
{
    // Returns early on no change, so a repeated call does not rebuild the header or the list.
    if (showCompleted == m_showCompleted) {
        return;
    }
    m_showCompleted = showCompleted;
    refreshHeader();
    refresh();
}

GoalCardView* GoalsSectionView::card(const QUuid& goalId) const
{
    // A missing key yields a null pointer. A goal that has left the list has no entry, because
    // refresh erases it.
    return m_cards.value(UuidText::format(goalId));
}

QWidget* GoalsSectionView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* layout = BoxLayouts::row(header, {0, 0, 0, 8}, 6);
    m_status = new StyledLabel(QString(), TextStyles::plain(11).withColor(Theme::kMutedText), header);
    m_switch = new IconButton(QString(), QString(), switchLook(Theme::kMutedText), header);
    // Each click flips between the two lists through setShowCompleted, which refreshes the header
    // and the list.
    connect(m_switch, &QAbstractButton::clicked, this, [this] { setShowCompleted(!m_showCompleted); });
    layout->addWidget(m_status);
    layout->addStretch(1);
    layout->addWidget(m_switch);
    return header;
}

QWidget* GoalsSectionView::buildEmptyState()
{
    m_empty = new QWidget(this);
    auto* layout = BoxLayouts::row(m_empty, {0, 16, 0, 16}, 6);
    m_emptySymbol = new SymbolView(QStringLiteral("flag.checkered"), Theme::kMutedText,
                                   SymbolView::Look::padded(kSymbolSize), m_empty);
    m_emptyLabel = new StyledLabel(QString(), TextStyles::plain(11).withColor(Theme::kMutedText), m_empty);
    layout->addStretch(1);
    layout->addWidget(m_emptySymbol, 0, Qt::AlignVCenter);
    layout->addWidget(m_emptyLabel);
    layout->addStretch(1);
    return m_empty;
}

// The list calls this for each row it builds. An index outside m_visible, which refresh sets
// before calling setItems, gets no row.
QWidget* GoalsSectionView::rowFor(int index, bool isDragging)
{
    if (index < 0 || index >= m_visible.size()) {
        return nullptr;
    }
    const Goal& goal = m_visible[index];
    if (isDragging) {
        // The copy under the pointer, and the empty slot it leaves: the kept card stays where it is.
        return new GoalCardView(m_context, goal, true);
    }
    // operator[] inserts an empty entry for a new key. An entry whose card was deleted also reads
    // as null, so both cases get a fresh card.
    QPointer<GoalCardView>& card = m_cards[keyOf(goal)];
    if (!card) {
        card = new GoalCardView(m_context, goal, false);
    }
    // Each call wraps the same kept card in a new slot. The card moves into the new slot, and the
    // old slot's destructor then leaves it there.
    return new CardSlot(card, m_stash);
}

// Keys that fail to parse are skipped, so the store receives only the ids that parsed. Without a
// store, nothing happens.
void GoalsSectionView::reorder(const QStringList& keys)
{
    QList<QUuid> ids;
    for (const QString& key : keys) {
        if (const std::optional<QUuid> id = UuidText::parse(key)) {
            ids << *id;
        }
    }
    if (GoalStore* store = m_context.goalStore) {
        store->reorderGoals(ids);
    }
}

void GoalsSectionView::refresh()
{
    // m_visible is replaced first, because rowFor reads it while setItems builds rows.
    m_visible =
        visibleGoals(m_context.goalStore ? m_context.goalStore->goals() : QList<Goal>{}, m_showCompleted);
    QStringList keys;
    for (const Goal& goal : std::as_const(m_visible)) {
        keys << keyOf(goal);
        // keys.last() is the key just appended for this goal. Only goals that already have a card
        // are updated; new goals get a card later in rowFor.
        if (GoalCardView* card = m_cards.value(keys.last())) {
            card->setGoal(goal);
        }
    }
    // A goal that leaves the list gets a new row when it comes back.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!keys.contains(it.key())) {
            if (it.value()) {
                it.value()->deleteLater();
            }
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    // setItems is called only when the membership or order of the keys differs from what the list
    // already holds.
    if (keys != m_list->items()) {
        m_list->setItems(keys);
    }
    // Exactly one of the empty state and the list is shown at a time.
    m_empty->setVisible(m_visible.isEmpty());
    m_list->setVisible(!m_visible.isEmpty());
}

void GoalsSectionView::refreshHeader()
{
    m_status->setText(m_showCompleted ? tr("Completed") : tr("Active"));
    m_switch->setSymbol(m_showCompleted ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    // The switch symbol is green while the completed list is shown and muted otherwise.
    m_switch->setLook(switchLook(m_showCompleted ? Theme::kGreen : Theme::kMutedText));
    // Names the list the button switches to.
    m_switch->setToolTip(m_showCompleted ? tr("Show active goals") : tr("Show completed goals"));
    // Set after the tooltip, so the accessible name reads the new text.
    m_switch->setAccessibleName(m_switch->toolTip());
    m_emptySymbol->setSymbol(m_showCompleted ? QStringLiteral("checkmark.circle")
                                             : QStringLiteral("flag.checkered"),
                             Theme::kMutedText);
    m_emptyLabel->setText(m_showCompleted ? tr("No completed goals") : tr("No active goals"));
}

} // namespace lirn
