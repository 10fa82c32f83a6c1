/*
 * Builds the dashboard section that lists finished focus sessions from the store's filtered
 * sessions. display() turns the store's selected date, its total text and today's date into the
 * header's and the message's words. refresh() fetches the sessions and those texts, rebuilds the
 * header, and shows either the list or the message box. The store's sessionsChanged and
 * selectedDateChanged signals both lead to refresh, and the constructor runs it once so the view
 * starts filled.
 */
#include "ui/focus/FocusSessionsSectionView.h"

#include "core/DayCalendar.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/FocusSessionListView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kHeaderSpacing = 6;
constexpr int kMessagePadding = 16;

TextStyle headerStyle(const AdaptiveColor& color)
{
    return TextStyles::plain(11).withColor(color);
}

} // namespace

FocusSessionsSectionView::Display
FocusSessionsSectionView::display(const std::optional<QDateTime>& selectedDate, const QString& totalText,
                                  const QDate& today)
{
    Display shown;
    shown.totalText = totalText;
    // No date chosen means no day label, so the header reads "All Sessions". totalText is still
    // stored, but rebuildHeader shows it only beside a day label.
    if (!selectedDate) {
        shown.emptyMessage = tr("No completed sessions yet");
        return shown;
    }
    // The selected moment is reduced to its local day before the comparison, so any time on
    // today's date gives "Today".
    const QDate day = DayCalendar::localDay(*selectedDate);
    shown.isFiltered = true;
    if (day == today) {
        shown.dayLabel = tr("Today");
        shown.emptyMessage = tr("No sessions today");
    } else {
        shown.dayLabel = DateText::mediumDate(day);
        shown.emptyMessage = tr("No sessions on this date");
    }
    return shown;
}

FocusSessionsSectionView::FocusSessionsSectionView(const ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_message(new StyledLabel(QString(), headerStyle(Theme::kMutedText), this))
    , m_list(new FocusSessionListView(
          [actions = context.actions](const FocusSession& session) {
              actions.showFocusSessionDetail(session);
          },
          this))
{
    m_header = new QWidget(this);
    m_headerLayout = BoxLayouts::row(m_header, {0, 0, 0, 4}, kHeaderSpacing);

    m_message->setAlignment(Qt::AlignCenter);
    // The padding is the box's: the style resets a label's own margins when it polishes it.
    m_messageBox = new QWidget(this);
    BoxLayouts::column(m_messageBox, {0, kMessagePadding, 0, kMessagePadding}, 0)->addWidget(m_message);

    auto* layout = BoxLayouts::column(this, {}, 8);
    layout->addWidget(m_header);
    layout->addWidget(m_messageBox);
    layout->addWidget(m_list);
    layout->addStretch(1);

    // Without a store the view still builds: refresh then falls back to no sessions and the
    // formatted zero duration.
    if (FocusSessionStore* store = m_context.focusSessionStore) {
        connect(store, &FocusSessionStore::sessionsChanged, this, &FocusSessionsSectionView::refresh);
        connect(store, &FocusSessionStore::selectedDateChanged, this, &FocusSessionsSectionView::refresh);
    }
    // Fills the view once now; later refreshes come only from the store's two signals.
    refresh();
}

QStringList FocusSessionsSectionView::headerTexts() const
{
    QStringList texts;
    for (const StyledLabel* label : m_header->findChildren<StyledLabel*>(Qt::FindDirectChildrenOnly)) {
        texts.append(label->fullText());
    }
    return texts;
}

void FocusSessionsSectionView::refresh()
{
    const FocusSessionStore* store = m_context.focusSessionStore;
    const QList<FocusSession> sessions = store ? store->filteredSessions() : QList<FocusSession>();
    m_display = display(store ? store->selectedDate() : std::nullopt,
                        store ? store->filteredTotalDurationText() : FocusSessionStore::formatDuration(0),
                        DayCalendar::today());
    rebuildHeader();
    m_message->setText(m_display.emptyMessage);
    // Exactly one of the two shows: the message box when the filter leaves nothing, otherwise the
    // list.
    m_messageBox->setVisible(sessions.isEmpty());
    m_list->setVisible(!sessions.isEmpty());
    // "All Sessions" spans many days; a chosen day is named in the header already.
    m_list->setSessions(sessions, !(store && store->selectedDate()));
}

void FocusSessionsSectionView::rebuildHeader()
{
    // takeAt(0) repeats until the layout is empty. Deleting each item's widget destroys the old
    // labels, the symbol and the previous filter button, so m_filterButton is replaced on every
    // refresh. A stretch has no widget, so only its item is deleted.
    while (QLayoutItem* item = m_headerLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_display.dayLabel) {
        m_headerLayout->addWidget(new SymbolView(QStringLiteral("calendar"), 10, Theme::kGreen, m_header));
        m_headerLayout->addWidget(
            new StyledLabel(*m_display.dayLabel, headerStyle(Theme::kGreenText), m_header));
        m_headerLayout->addWidget(
            new StyledLabel(QStringLiteral("\u00B7"), headerStyle(Theme::kMutedText), m_header));
        m_headerLayout->addWidget(
            new StyledLabel(m_display.totalText, headerStyle(Theme::kMutedText), m_header));
    } else {
        m_headerLayout->addWidget(
            new StyledLabel(tr("All Sessions"), headerStyle(Theme::kMutedText), m_header));
    }
    m_headerLayout->addStretch(1);
    // The filter icon turns green while a day filter is active and stays muted for "All Sessions".
    const AdaptiveColor filterColor = m_display.isFiltered ? Theme::kGreen : Theme::kMutedText;
    m_filterButton =
        new IconButton(QStringLiteral("line.3.horizontal.decrease"), tr("Filter Sessions"),
                       IconButton::Look::bare(28, 11, QFont::Normal, filterColor, filterColor), m_header);
    // The button is a child of m_header, which this view owns, so the captured this outlives the
    // connection.
    connect(m_filterButton, &QAbstractButton::clicked, this, [this] { m_context.actions.showFocusFilter(); });
    m_headerLayout->addWidget(m_filterButton);
}

} // namespace lirn
