#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace lirn {

// A popup opened from a control, its anchor: any click outside closes it, as for every popup, and
// then goes on to what lies under the pointer, but a click on the anchor closes it without
// reaching the anchor, which would open it again. closed() tells the opener, however it closed.
// Where it stands and how it looks is the subclass's.
class AnchoredPopup : public QWidget
{
    Q_OBJECT

public:
    // The flags come on top of Qt::Popup.
    explicit AnchoredPopup(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    const QWidget* anchor() const { return m_anchor; }

signals:
    void closed();

protected:
    // The control it opens from; call it before showing.
    void setAnchor(const QWidget* anchor);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct OutsidePress
    {
        QPointF global;
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers modifiers;
    };

    bool isOnAnchor(const QPointF& global) const;
    static void replayClick(const OutsidePress& press, const QMouseEvent& release);

    QPointer<const QWidget> m_anchor;
    std::optional<OutsidePress> m_outsidePress;
};

} // namespace lirn
