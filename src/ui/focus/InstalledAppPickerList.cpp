/*
 * Shows a fixed-height scrolling list of installed apps, grouped in sections, with a header pinned
 * to the viewport's top. setApps builds one row per bundle identifier and one header per category.
 * setSearch and viewport resizes rerun relayout, which places the matching rows and headers by
 * hand in the content widget and hides the rest. Scrolling only moves the pinned header. A row
 * click passes its bundle identifier to the toggle callback, and picks come back through setPicks,
 * which only updates the rows' marks.
 */
#include "ui/focus/InstalledAppPickerList.h"

#include "ui/components/PlainScrollArea.h"
#include "ui/components/Theme.h"
#include "ui/focus/InstalledAppRow.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lirn {

InstalledAppPickerList::InstalledAppPickerList(std::function<void(const QString&)> toggle, QWidget* parent)
    : RoundedFill(Theme::kTileFill, kCornerRadius, 1, parent)
    , m_toggle(std::move(toggle))
    , m_content(new QWidget())
    , m_scroll(new PlainScrollArea(m_content, this))
    , m_pinned(new InstalledAppHeader(QString(), m_scroll->viewport()))
{
    // The content is not resized by the scroll area; relayout sets its size from the rows and
    // headers it places.
    m_scroll->setWidgetResizable(false);
    PlainScrollArea::clipToRoundedRect(m_scroll, kCornerRadius);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pinned->hide();
    // The rows take the viewport's width, which it gets only once it is laid out itself.
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &InstalledAppPickerList::placePinnedHeader);
}

void InstalledAppPickerList::setApps(const QList<platform::InstalledApp>& apps)
{
    qDeleteAll(m_rows);
    m_rows.clear();
    qDeleteAll(m_headers);
    m_headers.clear();
    m_grouping = InstalledAppGrouping(apps);
    for (const platform::InstalledApp& app : apps) {
        // Only one row is made per bundle identifier, from the first app that carries it.
        if (m_rows.contains(app.bundleIdentifier)) {
            continue;
        }
        auto* row = new InstalledAppRow(app, m_content);
        // New rows take the current picks, so picks set before the apps still show.
        row->setPicked(m_picks.contains(app.bundleIdentifier));
        // The identifier is captured by value, and an empty toggle makes the click do nothing.
        connect(row, &QAbstractButton::clicked, this, [this, id = app.bundleIdentifier] {
            if (m_toggle) {
                m_toggle(id);
            }
        });
        m_rows.insert(app.bundleIdentifier, row);
        if (!m_headers.contains(app.category)) {
            m_headers.insert(app.category, new InstalledAppHeader(app.category, m_content));
        }
    }
    relayout();
}

void InstalledAppPickerList::setSearch(const QString& search)
{
    if (search == m_search) {
        return;
    }
    m_search = search;
    relayout();
}

void InstalledAppPickerList::setPicks(const QSet<QString>& bundleIDs)
{
    m_picks = bundleIDs;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        it.value()->setPicked(bundleIDs.contains(it.key()));
    }
}

QString InstalledAppPickerList::pinnedCategory() const
{
    return m_pinned->isVisible() ? m_pinned->category() : QString();
}

void InstalledAppPickerList::relayout()
{
    m_sections = m_grouping.groupedApps(m_search);
    const int width = m_scroll->viewport()->width();
    const int rowHeight = InstalledAppRow::rowHeight();
    const int headerHeight = InstalledAppHeader::headerHeight();
    QSet<QWidget*> shown;
    m_sectionTops.clear();
    int top = 0;
    // Each header is followed by its rows, and each section's top is recorded for the pinned
    // header. With header height h and row height r, sections of 3 and 2 apps start at 0 and h +
    // 3r, and the content is 2h + 5r tall.
    for (const InstalledAppSection& section : std::as_const(m_sections)) {
        InstalledAppHeader* header = m_headers.value(section.category);
        header->setGeometry(0, top, width, headerHeight);
        shown.insert(header);
        m_sectionTops.append(top);
        top += headerHeight;
        for (const platform::InstalledApp& app : section.apps) {
            InstalledAppRow* row = m_rows.value(app.bundleIdentifier);
            row->setGeometry(0, top, width, rowHeight);
            shown.insert(row);
            top += rowHeight;
        }
    }
    // Every direct child not placed in this pass is hidden, including rows the search filters out
    // and headers of categories left empty.
    for (QWidget* child : m_content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setVisible(shown.contains(child));
    }
    m_content->resize(width, top);
    placePinnedHeader();
}

void InstalledAppPickerList::placePinnedHeader()
{
    if (m_sections.isEmpty()) {
        m_pinned->hide();
        return;
    }
    const int scrolled = m_scroll->verticalScrollBar()->value();
    qsizetype current = 0;
    // current becomes the last section whose top is at or above the scroll position, that is, the
    // section now at the viewport's top.
    while (current + 1 < m_sectionTops.size() && m_sectionTops.at(current + 1) <= scrolled) {
        ++current;
    }
    // The next section's header pushes the pinned one up as it arrives.
    int offset = 0;
    const int headerHeight = InstalledAppHeader::headerHeight();
    if (current + 1 < m_sectionTops.size()) {
        // With a 20 px header, the next section's top at 300 and a scroll of 290, the offset is
        // 300 − 290 − 20 = −10. The pinned header then sits 10 px above the viewport, and it stays
        // at 0 while the next section is at least one header height away.
        offset = std::min(0, m_sectionTops.at(current + 1) - scrolled - headerHeight);
    }
    m_pinned->setCategory(m_sections.at(current).category);
    m_pinned->setGeometry(0, offset, m_scroll->viewport()->width(), headerHeight);
    m_pinned->setVisible(true);
    // Raising keeps the pinned header above the content's own header for the same section.
    m_pinned->raise();
}

bool InstalledAppPickerList::eventFilter(QObject* watched, QEvent* event)
{
    // A viewport resize lays the rows out again at the new width; the event is still passed on to
    // the base class.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        relayout();
    }
    return RoundedFill::eventFilter(watched, event);
}

} // namespace lirn
