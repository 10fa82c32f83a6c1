#pragma once

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

namespace lirn {

// A popup opened from a control, its anchor: any click outside closes it, as for every popup, and
// then goes on to what lies under the pointer, but a click on the anchor closes it without
// reaching the anchor, which would open it again. closed() tells the opener, however it closed.
// Every one takes the kit's popup look (PopupSurface): its layout lays the content out inside the
// body's outline, and it opens beside its anchor, a small gap below it or above it.
class AnchoredPopup : public QWidget
{
    Q_OBJECT

public:
    // How the body lines up with the anchor.
    enum class Alignment
    {
        leading,
        centre,
    };

    struct Placement
    {
        QPoint topLeft;
        bool below = true;
        bool operator==(const Placement&) const = default;
    };

    // Between the anchor and the body.
    static constexpr int kGap = 4;

    // The flags come on top of Qt::Popup.
    explicit AnchoredPopup(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    const QWidget* anchor() const { return m_anchor; }
    // True when it hangs below its anchor, false when the screen had no room there.
    bool opensBelow() const { return m_below; }

    // Where a window of that size goes: below the anchor, above it when the screen has no room below
    // but room above, and moved sideways into the screen. An invalid screen leaves it below.
    static Placement placement(const QRect& anchor, const QSize& window, const QRect& screen,
                               Alignment alignment);
    // The tallest window that fits below, or above, the anchor on that screen.
    static int roomBelow(const QRect& anchor, const QRect& screen);
    static int roomAbove(const QRect& anchor, const QRect& screen);

signals:
    void closed();

protected:
    // The control it opens from; call it before showing (showBeside does).
    void setAnchor(const QWidget* anchor);
    // Opens it at its present size beside the anchor.
    void showBeside(const QWidget* anchor, Alignment alignment);
    // The anchor's rectangle on screen and the room of the screen it is on (invalid when none).
    static QRect globalRect(const QWidget* widget);
    static QRect screenRoom(const QWidget* anchor);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
    bool m_below = true;
};

} // namespace lirn
