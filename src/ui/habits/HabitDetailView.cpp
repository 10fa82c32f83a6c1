/*
 * Assembles a habit's side panel inside a scroll area: description, figures, titled calendar and
 * year blocks, then edit and delete buttons above a hidden failure line. The figures are
 * recomputed from the store on construction and whenever the store signals a completion change.
 * The calendar and year grid are handed the store themselves. Delete goes through a confirmation
 * dialog held in a guarded pointer, and only a successful store delete closes the panel; a failure
 * shows the message under the buttons instead.
 */
#include "ui/habits/HabitDetailView.h"

#include "core/Clock.h"
#include "stores/HabitStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/habits/CompactCalendarView.h"
#include "ui/habits/HabitFigures.h"
#include "ui/habits/HabitFiguresView.h"
#include "ui/habits/HabitPanels.h"
#include "ui/habits/HabitYearGridView.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kHabitDetailViewPadding = 14;
constexpr int kHabitDetailViewSpacing = 12;
constexpr int kDescriptionLines = 4;

// "Edit habit" and "Delete habit": a symbol and a text centred on a full-width rounded fill.
FilledButton* detailAction(const QString& symbol, const QString& text, const AdaptiveColor& color,
                           const AdaptiveColor& fill, QWidget* parent)
{
    FilledButton::Look look = FilledButton::Look::action(color, fill, symbol);
    look.symbolGap = 8;
    look.pressedOpacity = 0.8;
    return new FilledButton(text, look, parent);
}

// The view under its section title, and the line that closes the block.
void addTitledBlock(QVBoxLayout* column, const QString& title, QWidget* view)
{
    // The label and separator are parented to the view's parent, so the view must already sit in
    // the column widget before this is called.
    QVBoxLayout* block = HabitFiguresView::block(column, 10);
    block->addWidget(HabitFiguresView::sectionLabel(title, view->parentWidget()));
    block->addWidget(view);
    column->addWidget(new Separator(Separator::Look::control(), view->parentWidget()));
}

} // namespace

HabitDetailView::HabitDetailView(const ViewContext& context, const Habit& habit, QWidget* parent)
    : SidePanelFrame(habit.name, std::nullopt, context.actions.dismissPanel, parent)
    , m_context(context)
    , m_habit(habit)
{
    // Content is built before the first refresh because refreshFigures writes into m_figures,
    // which buildContent creates.
    setContent(buildContent());
    // Without a store there is no signal to follow, and refreshFigures returns early, leaving
    // every figure blank.
    if (m_context.habitStore) {
        connect(m_context.habitStore, &HabitStore::completionVersionChanged, this,
                &HabitDetailView::refreshFigures);
    }
    refreshFigures();
}

QWidget* HabitDetailView::buildContent()
{
    auto* column = new QWidget;
    auto* layout = BoxLayouts::column(
        column,
        {kHabitDetailViewPadding, kHabitDetailViewPadding, kHabitDetailViewPadding, kHabitDetailViewPadding},
        kHabitDetailViewSpacing);

    // A missing or empty description leaves m_description null, so descriptionBlock() returns
    // nullptr for such habits.
    if (m_habit.description && !m_habit.description->isEmpty()) {
        m_description = buildDescription(column);
        layout->addWidget(m_description);
    }
    m_figures = new HabitFiguresView(m_habit, column);
    layout->addWidget(m_figures);
    layout->addWidget(new Separator(Separator::Look::control(), column));

    m_calendar = new CompactCalendarView(m_context.habitStore, m_habit, column);
    addTitledBlock(layout, tr("Calendar"), m_calendar);
    m_yearGrid = new HabitYearGridView(m_context.habitStore, m_habit, column);
    addTitledBlock(layout, tr("Year"), m_yearGrid);

    auto* actions = new QVBoxLayout;
    actions->setSpacing(8);
    m_edit = detailAction(QStringLiteral("pencil"), tr("Edit habit"), Theme::kPrimaryText,
                          Theme::kControlFill, column);
    m_delete = detailAction(QStringLiteral("trash"), tr("Delete habit"), Theme::kDangerText,
                            Theme::kDangerTint, column);
    m_failure = new StyledLabel(QString(), TextStyles::caption().withColor(Theme::kDangerText), column);
    m_failure->setElided(false);
    m_failure->setAlignment(Qt::AlignCenter);
    // Stays hidden until a delete fails; deleteHabit fills it and shows it.
    m_failure->hide();
    actions->addWidget(m_edit);
    actions->addWidget(m_delete);
    actions->addWidget(m_failure);
    layout->addLayout(actions);
    // The stretch keeps the blocks at the top when the panel is taller than its content.
    layout->addStretch(1);
    connect(m_edit, &QAbstractButton::clicked, this, &HabitDetailView::editHabit);
    connect(m_delete, &QAbstractButton::clicked, this, &HabitDetailView::askToDelete);

    // The panel's background shows through.
    return new PlainScrollArea(column, this);
}

QWidget* HabitDetailView::buildDescription(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* layout = BoxLayouts::column(block, {}, 6);
    layout->addWidget(HabitFiguresView::sectionLabel(tr("Description"), block));
    auto* text = new StyledLabel(*m_habit.description,
                                 TextStyles::subheadline().withColor(Theme::kSecondaryText), block);
    text->setElided(false);
    // Caps the label at four lines' height; with a 17 px line spacing that is 68 px.
    text->setMaximumHeight(kDescriptionLines * text->fontMetrics().lineSpacing());
    layout->addWidget(text);
    return block;
}

void HabitDetailView::refreshFigures()
{
    if (!m_context.habitStore) {
        return;
    }
    m_figures->setFigures(HabitFigures::compute(
        m_habit, HabitFigureInputs::read(*m_context.habitStore, m_habit, Clock::now())));
}

void HabitDetailView::editHabit()
{
    HabitPanels::openEditHabit(m_context, m_habit);
}

QString HabitDetailView::deleteMessage(const QString& name)
{
    return tr("This will permanently delete '%1' and all its history.").arg(name);
}

ConfirmationDialog* HabitDetailView::buildDeleteConfirmation()
{
    // m_confirmation is a QPointer, so it reads null rather than dangling once the dialog is
    // destroyed, and that is the state reuseOrBuild is handed.
    return ConfirmationDialog::reuseOrBuild(m_confirmation, tr("Delete Habit"), deleteMessage(m_habit.name),
                                            tr("Delete"), this, [this] { deleteHabit(); });
}

void HabitDetailView::askToDelete()
{
    buildDeleteConfirmation()->open();
}

void HabitDetailView::deleteHabit()
{
    // Clears any earlier failure first, so a repeated attempt starts without the previous message.
    m_failure->hide();
    if (!m_context.habitStore || !m_context.habitStore->deleteHabit(m_habit)) {
        m_failure->setText(tr("The habit could not be deleted. Please try again."));
        m_failure->show();
        return;
    }
    m_context.actions.dismissPanel();
}

} // namespace lirn
