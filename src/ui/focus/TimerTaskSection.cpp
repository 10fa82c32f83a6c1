/*
 * Builds the card's task list: a header with "Tasks" and a count, a label for the empty state, and
 * a scroll area holding a column of SessionTaskRow widgets that ends in a stretch. refresh runs
 * once at construction and again on each tasksChanged from the task store. It matches the rows to
 * the overlay's visibleTasks by id: it updates and moves rows that already exist, creates missing
 * ones, and deletes the rest. hasMoreAbove and hasMoreBelow read the vertical scroll bar's
 * position.
 */
#include "ui/focus/TimerTaskSection.h"

#include "stores/FocusSessionStore.h"
#include "stores/TaskStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/EdgeFade.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/FocusSessionTimerOverlay.h"
#include "ui/focus/FocusViewHelpers.h"
#include "ui/focus/SessionTaskRow.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lirn {

TimerTaskSection::TimerTaskSection(FocusSessionTimerOverlay* overlay, QWidget* parent)
    : QWidget(parent)
    , m_overlay(overlay)
{
    auto* column = BoxLayouts::column(this, {}, 4);

    auto* header = new QWidget(this);
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* headerRow = BoxLayouts::row(header, {}, 4);
    headerRow->addWidget(passiveLabel(
        tr("Tasks"), TextStyles::plain(10, QFont::DemiBold).withColor(Theme::kMutedText), header));
    m_count = passiveLabel(QString(), TextStyles::plain(10).withColor(Theme::kMutedText), header);
    headerRow->addWidget(m_count);
    headerRow->addStretch(1);
    column->addWidget(header);

    m_empty =
        passiveLabel(tr("No tasks remaining"), TextStyles::plain(11).withColor(Theme::kMutedText), this);
    column->addWidget(m_empty);

    // The list is created without a parent and passed to the scroll area; refresh reads it back
    // through m_scroll->widget().
    auto* list = new QWidget();
    m_rowLayout = BoxLayouts::column(list, {}, 0);
    // The stretch stays last, so rows inserted at index i stack from the top and any spare height
    // falls below them.
    m_rowLayout->addStretch(1);
    // The card gives the bar's strip from its padding (TimerCardView).
    auto* scroll = new PlainScrollArea(list, this);
    scroll->reserveBarStrip();
    m_scroll = scroll;
    // The card's height decides how many rows show; the list never asks for more.
    m_scroll->setMinimumSize(0, 0);
    m_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    column->addWidget(m_scroll, 1);
    column->addStretch(0);

    // With a QPointer, the fade's colour callback gives transparent instead of using an overlay
    // that has been destroyed.
    const QPointer<FocusSessionTimerOverlay> card(overlay);
    EdgeFade::fadeEnds(m_scroll, Qt::Vertical, kFadeDepth,
                       [card] { return card ? card->surfaceColor() : QColor(Qt::transparent); });

    // Without a task store, the list changes only when refresh is called directly.
    if (TaskStore* store = overlay->taskStore()) {
        connect(store, &TaskStore::tasksChanged, this, &TimerTaskSection::refresh);
    }
    refresh();
}

bool TimerTaskSection::hasMoreAbove() const
{
    // Both checks are false when everything fits, because value, minimum and maximum are then all
    // 0.
    return m_scroll->verticalScrollBar()->value() > m_scroll->verticalScrollBar()->minimum();
}

bool TimerTaskSection::hasMoreBelow() const
{
    return m_scroll->verticalScrollBar()->value() < m_scroll->verticalScrollBar()->maximum();
}

QList<SessionTaskRow*> TimerTaskSection::rows() const
{
    QList<SessionTaskRow*> ordered;
    for (int i = 0; i < m_rowLayout->count(); ++i) {
        // The trailing stretch has no widget, so the qobject_cast gives null and the stretch is
        // skipped.
        if (auto* row = qobject_cast<SessionTaskRow*>(m_rowLayout->itemAt(i)->widget())) {
            ordered.append(row);
        }
    }
    return ordered;
}

void TimerTaskSection::refresh()
{
    const QList<AppTask> tasks = m_overlay->visibleTasks();
    QHash<QUuid, SessionTaskRow*> kept;
    QWidget* list = m_scroll->widget();
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const AppTask& task = tasks[i];
        // take removes the row from m_rows, so after the loop m_rows holds only the rows whose
        // task is no longer listed.
        SessionTaskRow* row = m_rows.take(task.id);
        if (row) {
            row->setTask(task);
        } else {
            const QPointer<FocusSessionTimerOverlay> overlay(m_overlay);
            const FocusSessionStore* sessions = m_overlay->focusSessionStore();
            // The completion callback keeps the session id from when the row was created. Once the
            // overlay is gone, the callback returns false.
            const QUuid sessionId =
                sessions && sessions->currentSession() ? sessions->currentSession()->id : QUuid();
            row = new SessionTaskRow(
                task,
                [overlay, sessionId](const AppTask& ticked) {
                    return overlay && overlay->completeTask(ticked, sessionId);
                },
                m_overlay, list);
        }
        // Recomputed on every refresh, because the order of the tasks can change.
        row->setLast(i == tasks.size() - 1);
        // Inserting at i also moves an existing row to position i, so the rows end up at 0..n−1 in
        // task order, ahead of the stretch.
        m_rowLayout->insertWidget(int(i), row);
        kept.insert(task.id, row);
    }
    // Rows whose task left the list (completed, deleted) go.
    for (SessionTaskRow* gone : std::as_const(m_rows)) {
        m_rowLayout->removeWidget(gone);
        gone->hide();
        // Hidden right away; deleteLater frees the row once control returns to the event loop.
        gone->deleteLater();
    }
    m_rows = kept;

    // With no tasks, the count and the list hide and "No tasks remaining" shows. With three tasks
    // the count reads "· 3".
    m_count->setVisible(!tasks.isEmpty());
    m_count->setText(QStringLiteral("\u00B7 %1").arg(tasks.size()));
    m_empty->setVisible(tasks.isEmpty());
    m_scroll->setVisible(!tasks.isEmpty());
}

} // namespace lirn
