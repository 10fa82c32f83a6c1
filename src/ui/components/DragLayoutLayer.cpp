#include "ui/components/DragLayoutLayer.h"

#include "ui/components/Animations.h"
#include "ui/components/DragTracker.h"
#include "ui/components/PanelShape.h"
#include "ui/components/RelayoutAncestors.h"

#include <QEvent>

namespace lirn {

namespace {

const Spring kSlotSpring{0.26, 0.82};
const QString kOffsetAnimation = QStringLiteral("dragRowOffset");

} // namespace

DragLayoutLayer::DragLayoutLayer(const DragTracker* tracker, qreal spacing, qreal contentRadius,
                                 RowContent rowContent, QWidget* parent)
    : QWidget(parent)
    , m_tracker(tracker)
    , m_spacing(spacing)
    , m_rowContent(std::move(rowContent))
{
    if (contentRadius > 0) {
        PanelShape::keepRoundedMask(this, contentRadius);
    }
}

qreal DragLayoutLayer::rowOffset(int index, int source, int insertion, std::optional<qreal> draggedHeight,
                                 qreal spacing)
{
    if (!draggedHeight) {
        return 0;
    }
    const qreal slot = *draggedHeight + spacing;
    if (source < insertion && source < index && index <= insertion) {
        return -slot;
    }
    if (insertion < source && insertion <= index && index < source) {
        return slot;
    }
    return 0;
}

void DragLayoutLayer::setItems(const QStringList& keys)
{
    for (Row& row : m_rows) {
        discard(row.widget);
    }
    m_keys = keys;
    m_rows.clear();
    m_rows.reserve(keys.size());
    for (int index = 0; index < keys.size(); ++index) {
        m_rows.push_back(Row{keys[index], buildRow(index)});
    }
    relayoutWithAncestors();
}

void DragLayoutLayer::rebuildRow(const QString& key)
{
    const int index = int(m_keys.indexOf(key));
    if (index < 0) {
        return;
    }
    Row& row = m_rows[size_t(index)];
    discard(row.widget);
    row.widget = buildRow(index);
    relayoutWithAncestors();
}

QWidget* DragLayoutLayer::buildRow(int index)
{
    const bool dragging = m_tracker->activeId() == m_keys[index];
    QWidget* widget = m_rowContent(index, dragging, index == m_keys.size() - 1);
    if (!widget) {
        widget = new QWidget;
    }
    widget->setParent(this);
    widget->setVisible(!dragging);
    return widget;
}

void DragLayoutLayer::discard(QWidget* widget)
{
    if (!widget) {
        return;
    }
    // Later: the widget may be the one the pointer's current event is being delivered to.
    widget->hide();
    widget->deleteLater();
}

int DragLayoutLayer::rowHeight(const QWidget* widget, int width) const
{
    const int hinted =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return std::clamp(std::max(hinted, widget->minimumHeight()), 0, widget->maximumHeight());
}

void DragLayoutLayer::relayout()
{
    RowFrames frames;
    qreal y = 0;
    for (Row& row : m_rows) {
        const int rowWidth = std::min(width(), row.widget->maximumWidth());
        const QRectF frame((width() - rowWidth) / 2.0, y, rowWidth, rowHeight(row.widget, rowWidth));
        frames.insert(row.key, frame);
        y += frame.height() + m_spacing;
    }
    m_measured = frames;
    for (Row& row : m_rows) {
        placeRow(row);
    }
    emit laidOut();
}

void DragLayoutLayer::relayoutWithAncestors()
{
    relayout();
    updateGeometry();
    relayoutAncestors(this);
}

void DragLayoutLayer::placeRow(Row& row)
{
    const QRectF frame = m_measured.value(row.key);
    row.widget->setGeometry(frame.translated(0, row.offset).toRect());
}

void DragLayoutLayer::updateOffsets(const RowFrames& frames, bool animated)
{
    const std::optional<QString>& active = m_tracker->activeId();
    std::optional<qreal> draggedHeight;
    if (active && frames.contains(*active)) {
        draggedHeight = frames.value(*active).height();
    }
    for (int index = 0; index < int(m_rows.size()); ++index) {
        Row& row = m_rows[size_t(index)];
        row.widget->setVisible(active != row.key);
        const qreal target = active == row.key
                                 ? 0.0
                                 : rowOffset(index, m_tracker->sourceIndex(), m_tracker->insertionIndex(),
                                             draggedHeight, m_spacing);
        if (target == row.targetOffset && (animated || target == row.offset)) {
            continue;
        }
        row.targetOffset = target;
        // Without animation a running spring stops and the row lands at once.
        const Motion motion = animated ? Motion::withSpring(kSlotSpring) : Motion{};
        const QString key = row.key;
        Animations::animateValue(row.widget, kOffsetAnimation, row.offset, target, motion,
                                 [this, key](const QVariant& value) {
                                     const int at = int(m_keys.indexOf(key));
                                     if (at >= 0) {
                                         setRowOffset(at, value.toReal());
                                     }
                                 });
    }
}

void DragLayoutLayer::setRowOffset(int index, qreal offset)
{
    Row& row = m_rows[size_t(index)];
    row.offset = offset;
    placeRow(row);
}

QWidget* DragLayoutLayer::rowWidget(int index) const
{
    return index >= 0 && index < int(m_rows.size()) ? m_rows[size_t(index)].widget.data() : nullptr;
}

qreal DragLayoutLayer::currentOffset(int index) const
{
    return index >= 0 && index < int(m_rows.size()) ? m_rows[size_t(index)].offset : 0;
}

QSize DragLayoutLayer::sizeHint() const
{
    int widest = 0;
    for (const Row& row : m_rows) {
        widest = std::max(widest, row.widget->sizeHint().width());
    }
    return QSize(widest, heightForWidth(width() > 0 ? width() : widest));
}

QSize DragLayoutLayer::minimumSizeHint() const
{
    return QSize(0, heightForWidth(width()));
}

int DragLayoutLayer::heightForWidth(int width) const
{
    qreal total = 0;
    for (const Row& row : m_rows) {
        total += rowHeight(row.widget, std::min(width, row.widget->maximumWidth()));
    }
    if (!m_rows.empty()) {
        total += m_spacing * qreal(m_rows.size() - 1);
    }
    return int(std::ceil(total));
}

bool DragLayoutLayer::event(QEvent* event)
{
    // A row grew, shrank or hid.
    if (event->type() == QEvent::LayoutRequest) {
        relayoutWithAncestors();
    }
    return QWidget::event(event);
}

void DragLayoutLayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

} // namespace lirn
