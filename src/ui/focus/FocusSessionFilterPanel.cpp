/*
 * Builds the session-filter side panel and keeps it in step with the focus-session store. The
 * quick-filter buttons, Clear and the calendar all write the chosen date into the store. The
 * store's selectedDateChanged and sessionsChanged signals call refresh, which resets the button
 * states, Clear's visibility, the calendar selection and the summary card from the store. The
 * panel keeps no copy of the date, so the store is its only source. Without a store the controls
 * change nothing and the card shows all dates.
 */
#include "ui/focus/FocusSessionFilterPanel.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/AppFilterCalendarView.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/FilledButton.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/QuickFilterButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kPadding = 16;
constexpr int kCardPadding = 10;
constexpr qreal kCardRadius = 8;

using QuickFilter = FocusSessionFilterPanel::QuickFilter;

// Button order left to right, and the order refresh walks. Each value also indexes m_quickFilters,
// which has three slots.
constexpr QuickFilter kQuickFilters[] = {QuickFilter::today, QuickFilter::yesterday, QuickFilter::all};

// All breaks out to the return after the switch, so the function returns a string for every value.
QString titleOf(QuickFilter filter)
{
    switch (filter) {
    case QuickFilter::today:
        return FocusSessionFilterPanel::tr("Today");
    case QuickFilter::yesterday:
        return FocusSessionFilterPanel::tr("Yesterday");
    case QuickFilter::all:
        break;
    }
    return FocusSessionFilterPanel::tr("All");
}

StyledLabel* captionLabel(const QString& text, QWidget* parent)
{
    return new StyledLabel(text, TextStyles::caption().withColor(Theme::kSecondaryText), parent);
}

} // namespace

std::optional<QDateTime> FocusSessionFilterPanel::dateFor(QuickFilter filter, const QDateTime& now)
{
    switch (filter) {
    case QuickFilter::today:
        // Today keeps the full instant of now, not midnight; isSelected compares local days only.
        return now;
    case QuickFilter::yesterday: {
        // The same wall-clock time one local calendar day earlier.
        const QDateTime yesterday = now.toLocalTime().addDays(-1);
        // An invalid result becomes no date, the same value All produces.
        return yesterday.isValid() ? std::optional(yesterday) : std::nullopt;
    }
    case QuickFilter::all:
        break;
    }
    return std::nullopt;
}

bool FocusSessionFilterPanel::isSelected(QuickFilter filter, const std::optional<QDateTime>& selected,
                                         const QDateTime& now)
{
    // All is lit exactly when no date is chosen.
    if (filter == QuickFilter::all) {
        return !selected;
    }
    const std::optional<QDateTime> day = dateFor(filter, now);
    // Example: selected is yesterday at 23:30 and now is today at 09:00. The local day of
    // yesterday's date matches, so Yesterday is lit and Today is not.
    return selected && day && DayCalendar::localDay(*selected) == DayCalendar::localDay(*day);
}

QString FocusSessionFilterPanel::countText(qsizetype sessions, const QString& totalText)
{
    // The two arguments fill %1 and %2 in order, after translation.
    return tr("%1 session(s) \u2022 %2").arg(sessions).arg(totalText);
}

QStringList FocusSessionFilterPanel::daysOfWeek()
{
    return {tr("Sun"), tr("Mon"), tr("Tue"), tr("Wed"), tr("Thu"), tr("Fri"), tr("Sat")};
}

FocusSessionFilterPanel::FocusSessionFilterPanel(const ViewContext& context, const QDate& displayedMonth,
                                                 QWidget* parent)
    : SidePanelFrame(tr("Filter Sessions"), std::nullopt, context.actions.dismissPanel, parent)
    , m_context(context)
{
    // Every widget refresh touches must exist first, so buildContent runs before the first
    // refresh.
    setContent(new PlainScrollArea(buildContent(displayedMonth), this));

    // Without a store the panel never updates from signals; it keeps the state from the first
    // refresh.
    if (FocusSessionStore* store = m_context.focusSessionStore) {
        connect(store, &FocusSessionStore::selectedDateChanged, this, &FocusSessionFilterPanel::refresh);
        connect(store, &FocusSessionStore::sessionsChanged, this, &FocusSessionFilterPanel::refresh);
    }
    // Sets the button states and builds the first card before any store signal arrives.
    refresh();
}

QWidget* FocusSessionFilterPanel::buildContent(const QDate& displayedMonth)
{
    auto* content = new QWidget();
    auto* layout = BoxLayouts::column(content, {kPadding, kPadding, kPadding, kPadding}, 12);
    layout->addWidget(buildQuickFilters());
    layout->addWidget(new Separator(Separator::Look::control(), content));

    auto* dateHeader = new QHBoxLayout();
    dateHeader->setContentsMargins(0, 0, 0, 0);
    // The stretch on the caption pushes Clear to the right edge.
    dateHeader->addWidget(captionLabel(tr("Filter by Date"), content), 1);
    m_clear = new FilledButton(
        tr("Clear"),
        FilledButton::Look::plain(TextStyles::caption().withColor(Theme::kGreenText)).withPadding(0, 0),
        content);
    // Clear is the same as choosing All: the store gets no date.
    connect(m_clear, &QAbstractButton::clicked, this, [this] { choose(QuickFilter::all); });
    dateHeader->addWidget(m_clear);

    // m_cardHolder holds only the summary card, which rebuildCard replaces on each refresh.
    m_cardHolder = new QVBoxLayout();
    m_cardHolder->setContentsMargins(0, 0, 0, 0);

    // Reads the store directly, because refresh has not run yet when the calendar is made.
    const std::optional<QDateTime> selected =
        m_context.focusSessionStore ? m_context.focusSessionStore->selectedDate() : std::nullopt;
    // Sunday-first columns under every locale, so they match the labels.
    m_calendar = new AppFilterCalendarView(
        selected ? std::optional(DayCalendar::localDay(*selected)) : std::nullopt, displayedMonth,
        Theme::kGreen, [this](const QDate& day) { return dateHasSessions(day); }, Qt::Sunday, daysOfWeek(),
        content);
    // Calendar clicks go through setSelectedDay, which leaves an instant chosen by a quick filter
    // alone when the same day is clicked.
    connect(m_calendar, &AppFilterCalendarView::selectedDateChanged, this,
            &FocusSessionFilterPanel::setSelectedDay);

    auto* dateFilter = BoxLayouts::column(nullptr, {}, 8);
    dateFilter->addLayout(dateHeader);
    dateFilter->addLayout(m_cardHolder);
    dateFilter->addWidget(m_calendar);
    layout->addLayout(dateFilter);
    layout->addStretch(1);
    return content;
}

QWidget* FocusSessionFilterPanel::buildQuickFilters()
{
    auto* box = new QWidget();
    auto* layout = BoxLayouts::column(box, {}, 8);
    layout->addWidget(captionLabel(tr("Quick Filter"), box));
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    for (const QuickFilter filter : kQuickFilters) {
        auto* button = new QuickFilterButton(titleOf(filter), box);
        connect(button, &QAbstractButton::clicked, this, [this, filter] { choose(filter); });
        // The enum values today, yesterday and all are 0, 1 and 2, matching the three array slots.
        m_quickFilters[int(filter)] = button;
        // Equal stretch gives the three buttons equal widths.
        row->addWidget(button, 1);
    }
    layout->addLayout(row);
    return box;
}

QuickFilterButton* FocusSessionFilterPanel::quickFilterButton(QuickFilter filter) const
{
    return m_quickFilters[int(filter)];
}

bool FocusSessionFilterPanel::dateHasSessions(const QDate& day) const
{
    const FocusSessionStore* store = m_context.focusSessionStore;
    if (!store) {
        return false;
    }
    // By the day a session ended, as the list files it, so a marked day always lists something.
    return std::any_of(store->sessions().cbegin(), store->sessions().cend(),
                       [&day](const FocusSession& session) {
                           // A session with no end time never marks a day.
                           return session.endTime && DayCalendar::localDay(*session.endTime) == day;
                       });
}

void FocusSessionFilterPanel::choose(QuickFilter filter)
{
    if (FocusSessionStore* store = m_context.focusSessionStore) {
        // The clock is read at click time, so Today and Yesterday follow the current date.
        store->setSelectedDate(dateFor(filter, Clock::now()));
    }
}

void FocusSessionFilterPanel::setSelectedDay(const std::optional<QDate>& day)
{
    FocusSessionStore* store = m_context.focusSessionStore;
    if (!store) {
        return;
    }
    const std::optional<QDateTime>& current = store->selectedDate();
    if (day && current && DayCalendar::localDay(*current) == *day) {
        return; // already that day; keep the instant a quick filter chose
    }
    // A calendar day is stored as its start of day; no day, when the calendar clears its
    // selection, clears the filter.
    store->setSelectedDate(day ? std::optional(DayCalendar::startOfDay(*day)) : std::nullopt);
}

void FocusSessionFilterPanel::refresh()
{
    const FocusSessionStore* store = m_context.focusSessionStore;
    const std::optional<QDateTime> selected = store ? store->selectedDate() : std::nullopt;
    const QDateTime now = Clock::now();
    for (const QuickFilter filter : kQuickFilters) {
        m_quickFilters[int(filter)]->setSelected(isSelected(filter, selected, now));
    }
    // Clear shows only when there is a date to clear.
    m_clear->setVisible(selected.has_value());
    m_calendar->setSelectedDate(selected ? std::optional(DayCalendar::localDay(*selected)) : std::nullopt);
    rebuildCard();
}

void FocusSessionFilterPanel::rebuildCard()
{
    // Deleting null is a no-op on the first call; deleting the old card also removes it from
    // m_cardHolder.
    delete m_card;
    const FocusSessionStore* store = m_context.focusSessionStore;
    const std::optional<QDateTime> selected = store ? store->selectedDate() : std::nullopt;
    // Tinted green while a day is chosen, the plain tile fill for all dates.
    auto* card = new RoundedFill(selected ? Theme::kGreenTint : Theme::kTileFill, kCardRadius);
    auto* layout = BoxLayouts::column(card, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, 8);
    if (!selected) {
        layout->addWidget(new StyledLabel(tr("Showing all dates"),
                                          TextStyles::subheadline().withColor(Theme::kSecondaryText), card));
    } else {
        auto* dayRow = new QHBoxLayout();
        dayRow->addWidget(new SymbolView(QStringLiteral("calendar"), 13, Theme::kGreen, card));
        dayRow->addWidget(
            new StyledLabel(DateText::longDate(DayCalendar::localDay(*selected)), TextStyles::body(), card),
            1);
        layout->addLayout(dayRow);
        // The count row shows only when the store's filtered list has sessions, so an empty day
        // shows the date alone.
        const QList<FocusSession> listed = store->filteredSessions();
        if (!listed.isEmpty()) {
            auto* countRow = new QHBoxLayout();
            countRow->addWidget(new SymbolView(QStringLiteral("clock.fill"), 10, Theme::kGreen, card));
            countRow->addWidget(new StyledLabel(countText(listed.size(), store->filteredTotalDurationText()),
                                                TextStyles::caption().withColor(Theme::kGreenText), card),
                                1);
            layout->addLayout(countRow);
        }
    }
    m_card = card;
    m_cardHolder->addWidget(card);
}

QStringList FocusSessionFilterPanel::cardTexts() const
{
    QStringList texts;
    // Only direct children are searched, so the labels come back in the order they were made: the
    // day and then the count, or the single all-dates text. SymbolViews are skipped.
    for (const StyledLabel* label : m_card->findChildren<StyledLabel*>(Qt::FindDirectChildrenOnly)) {
        texts.append(label->fullText());
    }
    return texts;
}

} // namespace lirn
