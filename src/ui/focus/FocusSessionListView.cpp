/*
 * Shows sessions as fixed-height rows on a content widget inside a scroll area. The content is as
 * tall as all rows plus 1-pixel separators; the view itself is capped at kMaxHeight plus a 1-pixel
 * border on each side. makeVisibleRows builds rows lazily when sessions are set, on scrolling and
 * when the content is resized, and keeps them in m_rows by session index. An event filter on the
 * content paints the hairlines and stretches rows to its width. setSessions discards every row
 * already built.
 */
#include "ui/focus/FocusSessionListView.h"

#include "ui/components/CardBackground.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Theme.h"
#include "ui/focus/FocusSessionRowView.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kSeparatorHeight = 1;

} // namespace

FocusSessionListView::FocusSessionListView(std::function<void(const FocusSession&)> showDetail,
                                           QWidget* parent)
    : QWidget(parent)
    , m_showDetail(std::move(showDetail))
    , m_content(new QWidget())
    , m_scroll(new PlainScrollArea(m_content, this))
    , m_rowHeight(FocusSessionRowView::rowHeight())
{
    // The filter catches the content's resize and paint events.
    m_content->installEventFilter(this);
    // One less than the card radius, matching the 1-pixel margin around the scroll area.
    PlainScrollArea::clipToRoundedRect(m_scroll, kCornerRadius - 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_scroll);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { makeVisibleRows(); });
    Theme::repaintOnAppearanceChange(this);
}

void FocusSessionListView::setSessions(QList<FocusSession> sessions, bool showsDays)
{
    qDeleteAll(m_rows);
    m_rows.clear();
    m_sessions = std::move(sessions);
    m_showsDays = showsDays;
    m_content->setFixedHeight(contentHeight());
    // Adds 2 for the 1-pixel layout margins at top and bottom.
    setFixedHeight(std::min(contentHeight(), kMaxHeight) + 2);
    updateGeometry();
    makeVisibleRows();
    m_content->update();
}

QList<int> FocusSessionListView::separatorOffsets() const
{
    QList<int> offsets;
    for (int index = 0; index + 1 < m_sessions.size(); ++index) {
        // The separator after row index follows index + 1 rows and index earlier separators.
        // Example, row height 40: offsets 40, 81, 122.
        offsets.append((index + 1) * m_rowHeight + index * kSeparatorHeight);
    }
    return offsets;
}

QSize FocusSessionListView::sizeHint() const
{
    return QSize(240, std::min(contentHeight(), kMaxHeight) + 2);
}

QSize FocusSessionListView::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

int FocusSessionListView::contentHeight() const
{
    const int count = int(m_sessions.size());
    // Example: 3 rows of 40 give 3 * 40 + 2 * 1 = 122.
    return count == 0 ? 0 : count * m_rowHeight + (count - 1) * kSeparatorHeight;
}

void FocusSessionListView::makeVisibleRows()
{
    if (m_sessions.isEmpty()) {
        return;
    }
    const int stride = m_rowHeight + kSeparatorHeight;
    const int top = m_scroll->verticalScrollBar()->value();
    // Uses at least the height the view will show, so rows are made for the full visible span
    // while the viewport is still smaller.
    const int visibleHeight = std::max(m_scroll->viewport()->height(), std::min(contentHeight(), kMaxHeight));
    // Example: stride 41, top 100, visible 240: first is 100 / 41 = 2, last is 340 / 41 = 8, both
    // clamped to the last index.
    const int first = std::clamp(top / stride, 0, int(m_sessions.size()) - 1);
    const int last = std::clamp((top + visibleHeight) / stride, 0, int(m_sessions.size()) - 1);
    for (int index = first; index <= last; ++index) {
        if (m_rows.contains(index)) {
            continue;
        }
        auto* row = new FocusSessionRowView(m_sessions.at(index), m_showDetail, m_content);
        row->setShowsDay(m_showsDays);
        // Rows sit stride apart, leaving the 1-pixel gap where paintSeparators draws.
        row->setGeometry(0, index * stride, m_content->width(), m_rowHeight);
        row->show();
        m_rows.insert(index, row);
    }
}

bool FocusSessionListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content) {
        if (event->type() == QEvent::Resize) {
            for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
                it.value()->resize(m_content->width(), m_rowHeight);
            }
            makeVisibleRows();
        } else if (event->type() == QEvent::Paint) {
            paintSeparators(m_content, static_cast<QPaintEvent*>(event)->rect());
            // Returning true stops the content's own paint; the rows are child widgets and paint
            // themselves.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusSessionListView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardBackground(painter, QRectF(rect()), kCornerRadius);
}

void FocusSessionListView::paintSeparators(QWidget* content, const QRect& exposed) const
{
    QPainter painter(content);
    const QColor hairline = Theme::resolve(Theme::kHairline);
    for (const int offset : separatorOffsets()) {
        // One pixel of slack around the exposed rect, so a hairline on its edge is still drawn.
        if (offset >= exposed.top() - 1 && offset <= exposed.bottom() + 1) {
            painter.fillRect(
                QRect(kSeparatorInset, offset, content->width() - 2 * kSeparatorInset, kSeparatorHeight),
                hairline);
        }
    }
}

} // namespace lirn
