#pragma once

#include "shell/MainScreen.h"
#include "shell/ShellPanel.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAbstractAnimation;
class QScreen;

namespace lirn {

namespace platform {
class WorkspaceMonitor;
}

// The floating focus timer in the bottom-left corner of the main screen, above every other
// window (also over full-screen ones) while a session runs. The view inside asks for its size
// through "TimerWindowResize"; this window grows upwards and to the right from its corner.
class TimerPanel : public ShellPanel
{
    Q_OBJECT

public:
    static constexpr QSize kCompactSize{180, 44};
    static constexpr QSize kExpandedSize{230, 220};
    static constexpr int kLeftMargin = 20;
    static constexpr double kBottomMargin = 20;
    static constexpr double kFullScreenBottomMargin = 4;
    static constexpr qreal kContentCornerRadius = 22;
    static constexpr qreal kExpandedCornerRadius = 16;
    static constexpr int kResizeDurationMs = 350;
    static constexpr int kRepositionDurationMs = 400;
    static constexpr char kShowTimerOverlayKey[] = "lirn.focus.showTimerOverlay";

    // Builds the view shown in the window, anew for every session.
    using ContentFactory = std::function<QWidget*()>;
    // Whether a focus session runs now.
    using SessionProbe = std::function<bool()>;

    // The hidden timer window with its observers; nothing when there is no main screen.
    // workspace tells about full screen and desktop switches (may be null: never).
    static std::unique_ptr<TimerPanel> setupTimerWindow(platform::WorkspaceMonitor* workspace,
                                                        ContentFactory content = {},
                                                        SessionProbe running = {});

    void setContentFactory(ContentFactory content) { m_contentFactory = std::move(content); }
    // A new view from the factory (for a new session), with the initial corner radius.
    void rebuildContent();
    void setSessionProbe(SessionProbe running) { m_sessionRunning = std::move(running); }
    QWidget* content() const { return m_content; }

    // Where the window's bottom edge goes, as a distance above the bottom of the screen frame:
    // 4 points in full screen, else 20 above the visible frame (above docks and task bars).
    struct BottomEdge
    {
        bool fullScreen = false;
        double visibleFrameMinY = 0; // the visible frame's bottom, above the screen's bottom
        double y = 0;
    };
    static BottomEdge bottomEdgeFor(const MainScreen& screen, bool fullScreen);
    // The same, for the screen now, with its log line.
    double timerOverlayY(const MainScreen& screen) const;
    // The window's frame for a size, its bottom-left corner at the margins, no taller than the
    // visible frame above that corner.
    static QRect frameFor(const MainScreen& screen, double bottomEdgeY, const QSize& size);

    // The size and corner radius a resize request leads to; width and height that are not
    // finite numbers stand for "no size given".
    struct Resize
    {
        QSize size;
        qreal cornerRadius = 0;
        bool operator==(const Resize&) const = default;
    };
    static Resize resizeFor(bool expanded, double width, double height);

    void handleFocusSessionChanged();
    void handleTimerWindowResize(bool expanded, double width, double height);
    void repositionTimerWindow();
    void handleScreenParametersChange();
    void handleActiveSpaceChange();

    bool isAnimating() const;

private:
    explicit TimerPanel(platform::WorkspaceMonitor* workspace);
    void watchScreen(QScreen* screen);
    bool isFullScreen() const;
    void animate(QAbstractAnimation* animation);

    QPointer<platform::WorkspaceMonitor> m_workspace;
    ContentFactory m_contentFactory;
    SessionProbe m_sessionRunning;
    QPointer<QWidget> m_content;
    QPointer<QAbstractAnimation> m_animation;
};

} // namespace lirn
