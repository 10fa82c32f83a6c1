/*
 * Builds the side panel that edits a shared TaskFilterState: whether completed or incomplete tasks
 * show, a calendar day, a goal and a project tag. Every control writes through write(), which does
 * nothing once the filter object is gone. refresh() redraws the panel from the filter; it runs at
 * construction and whenever the goal store, the task store or the filter signals a change. The
 * goal and tag lists are rebuilt only when the listed goals or tags differ from those last shown,
 * and otherwise only the chosen mark moves. Replaced lists are hidden and deleted later, and any
 * focus they held passes to the matching row of the new list or to the panel.
 */
#include "ui/tasks/TaskFilterPanel.h"

#include "core/Clock.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/AppFilterCalendarView.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/FilledButton.h"
#include "ui/components/HexColor.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Separator.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/TaskFilterState.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/tasks/ProjectTag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

// Shared by every well and by fillInWell, so a chosen row's tint curves with exactly the corners
// of the well around it.
constexpr qreal kBoxRadius = 8;
constexpr int kRowPaddingX = 10;
constexpr int kRowPaddingY = 8;
// Gap between a row's bar, dot, text, completion mark and checkmark.
constexpr int kRowSpacing = 8;
constexpr qreal kTaskFilterPanelCheckSize = 10;

// Keys for the three Clear buttons in m_clears; the Clear handler treats any key other than date
// or goal as the tag section.
const QString kDateSection = QStringLiteral("date");
const QString kGoalSection = QStringLiteral("goal");
const QString kTagSection = QStringLiteral("tag");

// A chosen row's tint, rounded where it meets the corners of the well it sits in.
void fillInWell(QPainter& painter, const QWidget& row, const QColor& color)
{
    // The well's rect in the row's own coordinates: a row at y=40 in a 120-high well gets a well
    // from y=-40 to 80, so only the first or last row reaches a rounded corner.
    const QRectF well = QRectF(row.parentWidget()->rect()).translated(-row.pos());
    fillInsideRoundedRect(painter, QRectF(row.rect()), well, kBoxRadius, color);
}

// One of the two show options: a symbol and a word, green on the tint when chosen.
class ShowOption : public QAbstractButton
{
public:
    ShowOption(const QString& symbol, const QString& text, QWidget* parent)
        : QAbstractButton(parent)
        , m_symbol(symbol)
    {
        setText(text);
        setAccessibleName(text);
        // Checkable so refresh() can show the filter's value with setChecked.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Theme::repaintOnAppearanceChange(this);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Width is the text plus a fixed 20 px, without the symbol; height is one line plus
        // padding above and below.
        return QSize(metrics.horizontalAdvance(text()) + 20, metrics.height() + 2 * kRowPaddingY);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool chosen = isChecked();
        if (chosen) {
            fillInWell(painter, *this, Theme::resolve(Theme::kGreenTint));
        }
        const QColor color = Theme::resolve(chosen ? Theme::kGreenText : Theme::kSecondaryText);
        const qreal size = TextStyles::subheadline().pixelSize;
        const QFontMetricsF metrics(font());
        // Symbol, a 6-px gap and the text are centred together: in a 150-wide option with a 15-px
        // symbol and 60-px text, the content is 81 wide and starts at 34.5.
        const qreal contentWidth = size + 6 + metrics.horizontalAdvance(text());
        const qreal left = (width() - contentWidth) / 2;
        Symbols::paint(painter, QRectF(left, (height() - size) / 2, size, size), m_symbol, size, color);
        painter.setFont(font());
        painter.setPen(color);
        painter.drawText(QRectF(left + size + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text());
    }

private:
    QFont font() const { return TextStyles::subheadline().font(); }

    QString m_symbol;
};

// A row of the goal or tag list.
class ChoiceRow : public QAbstractButton
{
public:
    // How a row paints; set at construction, and only `chosen` changes later through setChosen().
    struct Look
    {
        // A goal's colour for its bar and dot; none for a tag.
        std::optional<QString> goalColor;
        bool goalCompleted = false;
        bool chosen = false;
    };

    ChoiceRow(const QString& text, const Look& look, QWidget* parent)
        : QAbstractButton(parent)
        , m_look(look)
    {
        setText(text);
        setAccessibleName(text);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    bool isChosen() const { return m_look.chosen; }
    // Repaints only when the value changes. The row is not checkable, so a click alone never
    // changes the mark; refresh() sets it from the filter.
    void setChosen(bool chosen)
    {
        if (chosen != m_look.chosen) {
            m_look.chosen = chosen;
            update();
        }
    }

    QSize sizeHint() const override
    {
        // At least 16 px of content height, the height of the goal bar and the tag symbol, plus
        // padding on both sides.
        return QSize(200, std::max(QFontMetrics(font()).height(), 16) + 2 * kRowPaddingY);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal middle = height() / 2.0;
        const QColor goal = m_look.goalColor ? colorFromHex(*m_look.goalColor) : QColor();
        if (m_look.chosen) {
            // A chosen goal row takes its own colour at 8% opacity; a chosen tag row takes the
            // green tint.
            QColor tint = m_look.goalColor ? goal : Theme::resolve(Theme::kGreenTint);
            if (m_look.goalColor) {
                tint.setAlphaF(0.08f);
            }
            fillInWell(painter, *this, tint);
        }
        qreal x = kRowPaddingX;
        QColor textColor;
        if (m_look.goalColor) {
            // Goal rows lead with a 3-px bar and a 7-px dot, each followed by the row spacing; the
            // dot fades to 40% for a completed goal.
            fillRoundedRect(painter, QRectF(x, middle - 8, 3, 16), 2, goal);
            x += 3 + kRowSpacing;
            QColor dot = goal;
            dot.setAlphaF(m_look.goalCompleted ? 0.4f : 1.0f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(dot);
            painter.drawEllipse(QRectF(x, middle - 3.5, 7, 7));
            x += 7 + kRowSpacing;
            textColor = Theme::resolve(m_look.goalCompleted ? Theme::kMutedText : Theme::kPrimaryText);
        } else {
            Symbols::paint(painter, QRectF(x, middle - 8, 16, 16), QStringLiteral("tag"), 10,
                           Theme::resolve(m_look.chosen ? Theme::kGreen : Theme::kMutedText));
            x += 16 + kRowSpacing;
            textColor = Theme::resolve(m_look.chosen ? Theme::kPrimaryText : Theme::kSecondaryText);
        }
        // A chosen row keeps the checkmark's width plus spacing free at the right edge before the
        // text is placed.
        qreal right = width() - kRowPaddingX;
        if (m_look.chosen) {
            Symbols::paint(painter,
                           QRectF(right - kTaskFilterPanelCheckSize, middle - kTaskFilterPanelCheckSize / 2,
                                  kTaskFilterPanelCheckSize, kTaskFilterPanelCheckSize),
                           QStringLiteral("checkmark"), kTaskFilterPanelCheckSize,
                           Theme::resolve(Theme::kGreen), QFont::DemiBold);
            right -= kTaskFilterPanelCheckSize + kRowSpacing;
        }
        const QFontMetricsF metrics(font());
        qreal textRight = right;
        // A completed goal keeps room for its 9-px mark and spacing so eliding the text never
        // pushes the mark out of the row.
        if (m_look.goalColor && m_look.goalCompleted) {
            textRight -= 9 + kRowSpacing;
        }
        // Width clamped at zero, so a row too narrow for its leading parts elides to nothing
        // rather than taking a negative width.
        const QString shown = metrics.elidedText(text(), Qt::ElideRight, std::max(textRight - x, 0.0));
        painter.setFont(font());
        painter.setPen(textColor);
        painter.drawText(QRectF(x, 0, textRight - x, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        if (m_look.goalColor && m_look.goalCompleted) {
            // The mark follows the shown, possibly elided, text rather than sitting at the row's
            // right edge.
            const qreal markLeft = x + metrics.horizontalAdvance(shown) + kRowSpacing;
            Symbols::paint(painter, QRectF(markLeft, middle - 4.5, 9, 9),
                           QStringLiteral("checkmark.circle.fill"), 9, Theme::resolve(Theme::kMutedText));
        }
    }

private:
    QFont font() const { return TextStyles::plain(12).font(); }

    Look m_look;
};

StyledLabel* sectionTitle(const QString& text, QWidget* parent)
{
    return new StyledLabel(
        text, TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kSecondaryText), parent);
}

QVBoxLayout* sectionLayout(QWidget* section)
{
    // Every section stacks its parts 8 px apart.
    auto* layout = BoxLayouts::column(section, {}, 8);
    return layout;
}

// A box with one line of grey text: "Showing all dates", "No goals".
QWidget* noteBox(const QString& text, QWidget* parent)
{
    auto* box = new RoundedFill(Theme::kTileFill, kBoxRadius, 1, parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(new StyledLabel(text, TextStyles::subheadline().withColor(Theme::kSecondaryText), box));
    return box;
}

// The row of the new list that stands for the focused row of the old one, else the holder.
QWidget* focusSuccessor(const QAbstractButton* focused, QWidget* list, QWidget* holder)
{
    // Direct children only: the separators between rows are not buttons, so just the rows are
    // searched. The first row with the same text wins.
    const QList<QAbstractButton*> rows =
        list ? list->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)
             : QList<QAbstractButton*>();
    for (QAbstractButton* row : rows) {
        if (focused && row->text() == focused->text()) {
            return row;
        }
    }
    // No list, no focused button or no row with that text: the focus goes to the holder.
    return holder;
}

// Puts a rebuilt list where the old one was and drops the old one; later, as one of its rows may be
// the button being clicked. The new list shows at once, so the content never lacks both lists for a
// layout pass: the scroll area would clamp its position to the shorter content and keep it there.
// A focused row hands the focus on first: a hidden focus moves to the next widget of the window and
// the scroll area follows it.
void replaceList(QVBoxLayout* body, QWidget* old, QWidget* list, QWidget* focusHolder)
{
    // A null list means the section now has nothing to show, as when no task carries a tag; the
    // old list is still dropped.
    if (list) {
        body->addWidget(list);
        list->show();
    }
    if (!old) {
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (old->isAncestorOf(focused)) {
        focusSuccessor(qobject_cast<QAbstractButton*>(focused), list, focusHolder)
            ->setFocus(Qt::OtherFocusReason);
    }
    old->hide();
    // Deleted later because the click handler of one of its rows may still be on the stack.
    old->deleteLater();
}

} // namespace

// Sunday first, matching the Qt::Sunday week start the calendar is given.
const QStringList TaskFilterPanel::kWeekdayLabels{
    QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
    QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};

// Keeps goals without a deletion time, in their store order.
QList<Goal> TaskFilterPanel::goalList(const QList<Goal>& goals)
{
    QList<Goal> listed;
    for (const Goal& goal : goals) {
        if (!goal.deletedAt) {
            listed << goal;
        }
    }
    return listed;
}

TaskFilterPanel::TaskFilterPanel(const ViewContext& context, QPointer<TaskFilterState> filter,
                                 QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_filter(std::move(filter))
{
    auto* frame = new SidePanelFrame(
        QStringLiteral("Filter Tasks"), std::nullopt, [this] { m_context.actions.dismissPanel(); }, this);
    auto* content = new QWidget;
    auto* layout = BoxLayouts::column(content, {20, 20, 20, 20}, 20);
    layout->addWidget(buildShowSection(content));
    layout->addWidget(new Separator(Separator::Look::control(), content));
    layout->addWidget(buildDateSection(content));
    layout->addWidget(new Separator(Separator::Look::control(), content));

    // Only the header is built here; refreshGoalList() appends the list below it in m_goalBody.
    auto* goalSection = new QWidget(content);
    m_goalBody = sectionLayout(goalSection);
    m_goalBody->addWidget(buildHeaderRow(kGoalSection, tr("Filter by Goal"), goalSection));
    layout->addWidget(goalSection);
    layout->addWidget(new Separator(Separator::Look::control(), content));

    // Kept as a member because refreshTagList() hides the whole section while no task has a tag.
    m_tagSection = new QWidget(content);
    m_tagBody = sectionLayout(m_tagSection);
    m_tagBody->addWidget(buildHeaderRow(kTagSection, tr("Filter by Tag"), m_tagSection));
    layout->addWidget(m_tagSection);

    m_done = new FilledButton(
        tr("Done"), FilledButton::Look::action(Theme::kGreenText, Theme::kGreenTint).withPadding(10, 10),
        content);
    connect(m_done, &QAbstractButton::clicked, this, [this] { m_context.actions.dismissPanel(); });
    layout->addWidget(m_done);
    layout->addStretch(1);

    auto* scroll = new PlainScrollArea(content, frame);
    frame->setContent(scroll);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // A missing store or filter just gets no signal; refresh() treats each as empty.
    if (m_context.goalStore) {
        connect(m_context.goalStore, &GoalStore::goalsChanged, this, &TaskFilterPanel::refresh);
    }
    if (m_context.taskStore) {
        connect(m_context.taskStore, &TaskStore::tasksChanged, this, &TaskFilterPanel::refresh);
    }
    if (m_filter) {
        connect(m_filter, &TaskFilterState::changed, this, &TaskFilterPanel::refresh);
    }
    // Lets the panel hold focus, as replaceList's fallback target and to receive Return and Enter.
    setFocusPolicy(Qt::StrongFocus);
    // Last, since refresh() reads every widget built above and looks up all three Clear buttons.
    refresh();
}

QWidget* TaskFilterPanel::buildShowSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    QVBoxLayout* layout = sectionLayout(section);
    layout->addWidget(sectionTitle(tr("Show"), section));
    auto* well = new RoundedFill(Theme::kTileFill, kBoxRadius, 1, section);
    auto* row = BoxLayouts::row(well, {}, 0);
    const QList<std::pair<QString, QString>> options{
        {QStringLiteral("circle"), tr("Incomplete")},
        {QStringLiteral("checkmark.circle.fill"), tr("Completed")}};
    for (int index = 0; index < options.size(); ++index) {
        auto* option = new ShowOption(options[index].first, options[index].second, well);
        // Index 1 is the Completed option.
        const bool showsCompleted = index == 1;
        // Always writes its own value: clicking the chosen option keeps it chosen.
        connect(option, &QAbstractButton::clicked, this, [this, showsCompleted] {
            write([showsCompleted](TaskFilterState& filter) { filter.setShowCompleted(showsCompleted); });
            // The option toggles itself on a click; the filter decides.
            refresh();
        });
        m_showOptions << option;
        row->addWidget(option, 1);
    }
    layout->addWidget(well);
    return section;
}

QWidget* TaskFilterPanel::buildDateSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    QVBoxLayout* layout = sectionLayout(section);
    layout->addWidget(buildHeaderRow(kDateSection, tr("Filter by Date"), section));

    m_chosenDayBox = new RoundedFill(Theme::kGreenTint, kBoxRadius, 1, section);
    auto* chosen = new QHBoxLayout(m_chosenDayBox);
    chosen->setContentsMargins(10, 10, 10, 10);
    auto* calendarSymbol = new QLabel(m_chosenDayBox);
    calendarSymbol->setPixmap(Symbols::pixmap(QStringLiteral("calendar"), 13, Theme::resolve(Theme::kGreen)));
    chosen->addWidget(calendarSymbol);
    m_chosenDay = new StyledLabel(QString(), TextStyles::body(), m_chosenDayBox);
    chosen->addWidget(m_chosenDay, 1);
    layout->addWidget(m_chosenDayBox);
    m_allDatesBox = noteBox(tr("Showing all dates"), section);
    layout->addWidget(m_allDatesBox);

    // The calendar opens on the filter's day, with today taken from the app clock in local time.
    const std::optional<QDate> day = m_filter ? m_filter->day() : std::nullopt;
    m_calendar = new AppFilterCalendarView(day, Clock::now().toLocalTime().date(), Theme::kGreen, {},
                                           Qt::Sunday, kWeekdayLabels, section);
    // The written day comes back through the filter's changed signal into refresh(), which sets it
    // on the calendar again.
    connect(m_calendar, &AppFilterCalendarView::selectedDateChanged, this, [this](std::optional<QDate> date) {
        write([date](TaskFilterState& filter) { filter.setDay(date); });
    });
    layout->addWidget(m_calendar);
    return section;
}

QWidget* TaskFilterPanel::buildHeaderRow(const QString& section, const QString& title, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sectionTitle(title, row));
    layout->addStretch(1);
    auto* clear = new FilledButton(
        tr("Clear"),
        FilledButton::Look::plain(TextStyles::caption().withColor(Theme::kSecondaryText)).withPadding(0, 0),
        row);
    // The section key is captured by value; it alone decides which filter field is cleared.
    connect(clear, &QAbstractButton::clicked, this, [this, section] {
        write([section](TaskFilterState& filter) {
            if (section == kDateSection) {
                filter.setDay(std::nullopt);
            } else if (section == kGoalSection) {
                filter.setGoalId(std::nullopt);
            } else {
                filter.setTag(std::nullopt);
            }
        });
    });
    // refresh() looks these up with operator[], so all three header rows must exist before the
    // first refresh().
    m_clears.insert(section, clear);
    layout->addWidget(clear);
    return row;
}

void TaskFilterPanel::refresh()
{
    const bool alive = !m_filter.isNull();
    // With the filter gone the panel shows its defaults: incomplete tasks, all dates, no goal and
    // no tag chosen.
    const bool showCompleted = alive && m_filter->showCompleted();
    m_showOptions[0]->setChecked(!showCompleted);
    m_showOptions[1]->setChecked(showCompleted);

    const std::optional<QDate> day = alive ? m_filter->day() : std::nullopt;
    // Each Clear button shows only while its section has a value to clear.
    m_clears[kDateSection]->setVisible(day.has_value());
    m_chosenDayBox->setVisible(day.has_value());
    m_allDatesBox->setVisible(!day.has_value());
    m_chosenDay->setText(day ? DateText::longDate(*day) : QString());
    m_calendar->setSelectedDate(day);

    m_clears[kGoalSection]->setVisible(alive && m_filter->goalId().has_value());
    m_clears[kTagSection]->setVisible(alive && m_filter->tag().has_value());
    refreshGoalList();
    refreshTagList();
}

void TaskFilterPanel::refreshGoalList()
{
    const QList<Goal> goals = goalList(m_context.goalStore ? m_context.goalStore->goals() : QList<Goal>());
    // A choice only moves the checkmark: the rows stay, and with them the focus and the scroll position.
    if (m_goalList && goals == m_shownGoals) {
        // Rows match goals by index: the list was built from this same goal list in order, and
        // goalRows() skips the separators.
        const std::optional<QUuid> chosen = m_filter ? m_filter->goalId() : std::nullopt;
        const QList<QAbstractButton*> rows = goalRows();
        for (qsizetype index = 0; index < rows.size(); ++index) {
            static_cast<ChoiceRow*>(rows[index])->setChosen(chosen == goals[index].id);
        }
        return;
    }
    // First call or changed goals: m_goalList is null the first time, so replaceList() only adds
    // the new list.
    m_shownGoals = goals;
    QWidget* old = m_goalList;
    m_goalList = buildGoalList(goals);
    replaceList(m_goalBody, old, m_goalList, this);
}

QWidget* TaskFilterPanel::buildGoalList(const QList<Goal>& goals)
{
    // Empty goals get a note box instead of a list, marked by object name; goalRows() and
    // isNoGoalsBoxShown() tell it apart by that name.
    if (goals.isEmpty()) {
        QWidget* none = noteBox(tr("No goals"), this);
        none->setObjectName(QStringLiteral("noGoals"));
        return none;
    }
    const std::optional<QUuid> chosen = m_filter ? m_filter->goalId() : std::nullopt;
    auto* list = new RoundedFill(Theme::kTileFill, kBoxRadius, 1, this);
    auto* layout = BoxLayouts::column(list, {}, 0);
    for (const Goal& goal : goals) {
        auto* row =
            new ChoiceRow(goal.title, ChoiceRow::Look{goal.color, goal.isCompleted, chosen == goal.id}, list);
        const QUuid id = goal.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            write([id](TaskFilterState& filter) {
                // Clicking the chosen goal clears the goal filter; clicking any other goal chooses
                // it.
                filter.setGoalId(filter.goalId() == id ? std::nullopt : std::optional<QUuid>(id));
            });
        });
        layout->addWidget(row);
        // Compared by id so no separator follows the last row.
        if (goal.id != goals.last().id) {
            layout->addWidget(new Separator(list));
        }
    }
    return list;
}

void TaskFilterPanel::refreshTagList()
{
    const QStringList tags =
        ProjectTag::distinctSorted(m_context.taskStore ? m_context.taskStore->tasks() : QList<AppTask>());
    // The whole section, header and Clear button included, hides while no task carries a tag.
    m_tagSection->setVisible(!tags.isEmpty());
    const std::optional<QString> chosen = m_filter ? m_filter->tag() : std::nullopt;
    // Chosen is judged with ProjectTag::same, not plain string equality, both here and when a row
    // toggles.
    const auto isChosen = [&chosen](const QString& tag) { return chosen && ProjectTag::same(*chosen, tag); };
    if (m_tagList && tags == m_shownTags) {
        for (QAbstractButton* row : tagRows()) {
            static_cast<ChoiceRow*>(row)->setChosen(isChosen(row->text()));
        }
        return;
    }
    m_shownTags = tags;
    QWidget* old = m_tagList;
    // No tags means no list; replaceList() then only takes the old list away.
    m_tagList = tags.isEmpty() ? nullptr : buildTagList(tags, isChosen);
    replaceList(m_tagBody, old, m_tagList, this);
}

QWidget* TaskFilterPanel::buildTagList(const QStringList& tags,
                                       const std::function<bool(const QString&)>& isChosen)
{
    auto* list = new RoundedFill(Theme::kTileFill, kBoxRadius, 1, this);
    auto* layout = BoxLayouts::column(list, {}, 0);
    for (const QString& tag : tags) {
        auto* row = new ChoiceRow(tag, ChoiceRow::Look{std::nullopt, false, isChosen(tag)}, list);
        connect(row, &QAbstractButton::clicked, this, [this, tag] {
            write([tag](TaskFilterState& filter) {
                // Same toggle as goals: clicking the tag already in the filter clears it, any
                // other tag replaces it.
                const bool wasChosen = filter.tag() && ProjectTag::same(*filter.tag(), tag);
                filter.setTag(wasChosen ? std::nullopt : std::optional<QString>(tag));
            });
        });
        layout->addWidget(row);
        // Skips the separator after any row whose tag equals the last one.
        if (tag != tags.last()) {
            layout->addWidget(new Separator(list));
        }
    }
    return list;
}

// Changes only the filter; the panel updates when the filter's changed signal reaches refresh().
void TaskFilterPanel::write(const std::function<void(TaskFilterState&)>& change)
{
    if (m_filter) {
        change(*m_filter);
    }
}

QList<QAbstractButton*> TaskFilterPanel::goalRows() const
{
    // Empty when there is no list yet or when the goal section shows its note box.
    return m_goalList && m_goalList->objectName() != QStringLiteral("noGoals")
               ? m_goalList->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)
               : QList<QAbstractButton*>();
}

QList<QAbstractButton*> TaskFilterPanel::tagRows() const
{
    return m_tagList ? m_tagList->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)
                     : QList<QAbstractButton*>();
}

std::optional<QString> TaskFilterPanel::checkedGoalRow() const
{
    // The title of the first chosen row, or none when no row is chosen.
    for (QAbstractButton* row : goalRows()) {
        if (static_cast<ChoiceRow*>(row)->isChosen()) {
            return row->text();
        }
    }
    return std::nullopt;
}

std::optional<QString> TaskFilterPanel::checkedTagRow() const
{
    for (QAbstractButton* row : tagRows()) {
        if (static_cast<ChoiceRow*>(row)->isChosen()) {
            return row->text();
        }
    }
    return std::nullopt;
}

QAbstractButton* TaskFilterPanel::clearButton(const QString& section) const
{
    // Null for an unknown section key or while that section's Clear button is hidden.
    QAbstractButton* clear = m_clears.value(section);
    return clear && !clear->isHidden() ? clear : nullptr;
}

bool TaskFilterPanel::isTagSectionShown() const
{
    return !m_tagSection->isHidden();
}

QString TaskFilterPanel::dateBoxText() const
{
    // Reads the note box's wording when no day is chosen, otherwise the full text of the chosen
    // day.
    return m_chosenDayBox->isHidden() ? tr("Showing all dates") : m_chosenDay->fullText();
}

bool TaskFilterPanel::isNoGoalsBoxShown() const
{
    return m_goalList && m_goalList->objectName() == QStringLiteral("noGoals");
}

void TaskFilterPanel::keyPressEvent(QKeyEvent* event)
{
    // Return or Enter closes the panel like Done; every other key goes to QWidget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_context.actions.dismissPanel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace lirn
