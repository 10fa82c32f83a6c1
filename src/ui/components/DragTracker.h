#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace lirn {

// The state of one draggable list's drag: which row is dragged, where it started, where it would
// land and where the pointer is. Each setter notifies only when the value really changes.
class DragTracker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<QString>& activeId() const { return m_activeId; }
    int sourceIndex() const { return m_sourceIndex; }
    int insertionIndex() const { return m_insertionIndex; }
    qreal cursorY() const { return m_cursorY; }

    void setActiveId(const std::optional<QString>& id);
    void setSourceIndex(int index);
    void setInsertionIndex(int index);
    void setCursorY(qreal y);

signals:
    void activeIdChanged();
    void sourceIndexChanged();
    void insertionIndexChanged();
    void cursorYChanged();

private:
    std::optional<QString> m_activeId;
    int m_sourceIndex = 0;
    int m_insertionIndex = 0;
    qreal m_cursorY = 0;
};

} // namespace lirn
