#include "ui/components/DraggableList.h"

#include "ui/components/DragPreviewLayer.h"
#include "ui/components/DragTracker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lirn {

DraggableList::DraggableList(qreal spacing, qreal contentRadius, RowContent rowContent, OnReorder onReorder,
                             QWidget* parent)
    : QWidget(parent)
    , m_tracker(new DragTracker(this))
    , m_onReorder(std::move(onReorder))
{
    m_layer = new DragLayoutLayer(m_tracker, spacing, contentRadius, rowContent, this);
    m_preview = new DragPreviewLayer(std::move(rowContent), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layer);
    connect(m_layer, &DragLayoutLayer::laidOut, this, &DraggableList::takeFrames);
    // Sees the pointer wherever its events go: to a row's child while the press lasts, to a row
    // rebuilt under the pointer, or to another widget once the pointer leaves the list.
    qApp->installEventFilter(this);
}

DraggableList::~DraggableList()
{
    // The preview may live on the window rather than on the list.
    delete m_preview.data();
}

void DraggableList::setItems(const QStringList& keys)
{
    m_layer->setItems(keys);
    const std::optional<QString> dragged = m_tracker->activeId();
    if (!dragged) {
        return;
    }
    // A reload during a drag: the dragged row is found again by its key, and the rows move to
    // where the pointer now puts it.
    if (const int source = int(keys.indexOf(*dragged)); source >= 0) {
        m_tracker->setSourceIndex(source);
    }
    m_tracker->setInsertionIndex(computeInsertionIndex(keys, m_frames, m_tracker->cursorY()));
    m_layer->updateOffsets(m_frames, false);
    presentPreview();
}

const QStringList& DraggableList::items() const
{
    return m_layer->items();
}

int DraggableList::computeInsertionIndex(const QStringList& keys, const RowFrames& frames, qreal y)
{
    struct Midpoint
    {
        int index;
        qreal y;
    };
    std::vector<Midpoint> midpoints;
    midpoints.reserve(size_t(keys.size()));
    for (int index = 0; index < keys.size(); ++index) {
        const auto frame = frames.constFind(keys[index]);
        if (frame != frames.constEnd()) {
            midpoints.push_back(Midpoint{index, frame->center().y()});
        }
    }
    std::stable_sort(midpoints.begin(), midpoints.end(),
                     [](const Midpoint& a, const Midpoint& b) { return a.y < b.y; });
    const auto below =
        std::find_if(midpoints.begin(), midpoints.end(), [y](const Midpoint& m) { return m.y > y; });
    if (below != midpoints.end()) {
        return below->index;
    }
    return std::max(int(keys.size()) - 1, 0);
}

std::optional<QStringList> DraggableList::reorder(const QStringList& keys, int source, int insertion)
{
    if (source == insertion || source < 0 || source >= keys.size()) {
        return std::nullopt;
    }
    QStringList moved = keys;
    const QString key = moved.takeAt(source);
    moved.insert(std::clamp(insertion, 0, int(moved.size())), key);
    return moved;
}

void DraggableList::handleDragChanged(const QString& key, int index, qreal y)
{
    const bool starting = m_tracker->activeId() != key;
    if (starting) {
        m_tracker->setActiveId(key);
        m_tracker->setSourceIndex(index);
        m_tracker->setInsertionIndex(index);
        m_layer->rebuildRow(key);
        m_layer->updateOffsets(m_frames, false);
    }
    m_tracker->setCursorY(y);
    if (starting) {
        presentPreview();
    } else {
        m_preview->follow(y);
    }
    const int insertion = computeInsertionIndex(items(), m_frames, y);
    if (insertion != m_tracker->insertionIndex()) {
        m_tracker->setInsertionIndex(insertion);
        m_layer->updateOffsets(m_frames, true);
    }
}

void DraggableList::handleDragEnded()
{
    const std::optional<QString> dragged = m_tracker->activeId();
    if (!dragged) {
        return;
    }
    const int insertion = m_tracker->insertionIndex();
    m_tracker->setActiveId(std::nullopt);
    m_preview->dismiss();
    m_layer->rebuildRow(*dragged);
    m_layer->updateOffsets(m_frames, false);
    // The row that was dragged moves, wherever a reload during the drag has put it; gone, nothing does.
    const int source = int(items().indexOf(*dragged));
    if (const auto newOrder = reorder(items(), source, insertion); newOrder && m_onReorder) {
        m_onReorder(*newOrder);
    }
}

void DraggableList::takeFrames()
{
    if (m_layer->measuredFrames() == m_frames) {
        return;
    }
    m_frames = m_layer->measuredFrames();
    if (m_tracker->activeId()) {
        m_layer->updateOffsets(m_frames, false);
    }
}

void DraggableList::presentPreview()
{
    const std::optional<QString>& active = m_tracker->activeId();
    const int index = active ? int(items().indexOf(*active)) : -1;
    if (index < 0 || !m_frames.contains(*active)) {
        m_preview->dismiss();
        return;
    }
    m_preview->present(index, m_frames.value(*active), m_tracker->cursorY());
}

std::optional<QString> DraggableList::rowKeyAt(QObject* receiver) const
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    while (widget && widget->parentWidget() != m_layer) {
        widget = widget->parentWidget();
    }
    if (!widget) {
        return std::nullopt;
    }
    for (int index = 0; index < items().size(); ++index) {
        if (m_layer->rowWidget(index) == widget) {
            return items()[index];
        }
    }
    return std::nullopt;
}

bool DraggableList::eventFilter(QObject* watched, QEvent* event)
{
    if (m_releasingTarget) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::LeftButton && handlePress(watched, *mouse);
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return (mouse->buttons() & Qt::LeftButton) && handleMove(mapFromGlobal(mouse->globalPosition()));
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && handleRelease();
    default:
        return false;
    }
}

bool DraggableList::handlePress(QObject* receiver, const QMouseEvent& press)
{
    if (m_press && m_press->dragging) {
        return true;
    }
    // A press the first receiver ignored comes by again for each of its parents: the first
    // receiver is the one holding the press.
    if (m_press && m_press->timestamp == press.timestamp()) {
        return false;
    }
    m_press.reset();
    if (const std::optional<QString> key = rowKeyAt(receiver)) {
        m_press = Press{*key, mapFromGlobal(press.globalPosition()), qobject_cast<QWidget*>(receiver),
                        press.timestamp()};
    }
    // The press goes on to the row: its buttons and clicks work as usual.
    return false;
}

bool DraggableList::handleMove(const QPointF& position)
{
    if (!m_press) {
        return false;
    }
    if (!m_press->dragging) {
        const QPointF moved = position - m_press->origin;
        if (std::hypot(moved.x(), moved.y()) < kMinimumDragDistance) {
            return false;
        }
        const int index = int(items().indexOf(m_press->key));
        if (index < 0) {
            m_press.reset();
            return false;
        }
        m_press->dragging = true;
        releasePressTarget(m_press->target);
    }
    handleDragChanged(m_press->key, int(items().indexOf(m_press->key)), position.y());
    return true;
}

bool DraggableList::handleRelease()
{
    if (!m_press) {
        return false;
    }
    const bool dragging = m_press->dragging;
    m_press.reset();
    if (dragging) {
        handleDragEnded();
    }
    return dragging;
}

void DraggableList::releasePressTarget(QWidget* target)
{
    if (!target) {
        return;
    }
    // The drag takes the gesture over: the pressed widget lets go without a click (a release far
    // outside it), and the real release later ends the drag instead.
    const QPointF outside(-100000, -100000);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, target->mapToGlobal(outside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    m_releasingTarget = true;
    QCoreApplication::sendEvent(target, &release);
    m_releasingTarget = false;
}

} // namespace lirn
