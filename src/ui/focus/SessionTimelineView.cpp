/*
 * Builds the session summary's timeline. A header row puts a stretched "Timeline" title beside an
 * event count. Below it, a column with no spacing holds one TimelineEventRow per event, in list
 * order. Each row is also kept in m_rows for callers.
 */
#include "ui/focus/SessionTimelineView.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/TimelineEventRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

SessionTimelineView::SessionTimelineView(const QList<FocusSessionEvent>& events, QWidget* parent)
    : QWidget(parent)
    , m_count(new StyledLabel(countText(events.size()),
                              TextStyles::caption().withColor(Theme::kSecondaryText), this))
{
    // The header and list layouts start without a parent; each is owned once addLayout puts it
    // into this widget's column.
    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(
        new StyledLabel(tr("Timeline"), TextStyles::subheadline().withWeight(QFont::DemiBold), this), 1);
    header->addWidget(m_count);

    auto* layout = BoxLayouts::column(this, {}, 16);
    layout->addLayout(header);
    auto* list = BoxLayouts::column(nullptr, {}, 0);
    for (qsizetype index = 0; index < events.size(); ++index) {
        // Only the final row gets isLast, so it alone has no connector under its badge. An empty
        // list makes no rows, and the count reads "0 events".
        auto* row = new TimelineEventRow(events.at(index), index == events.size() - 1, this);
        m_rows.append(row);
        list->addWidget(row);
    }
    layout->addLayout(list);
}

QString SessionTimelineView::countText(qsizetype count)
{
    return tr("%1 events").arg(count);
}

} // namespace lirn
