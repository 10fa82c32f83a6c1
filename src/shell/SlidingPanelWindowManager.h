#pragma once

#include "shell/SlidingPanelWindow.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace lirn {

class WindowManager;

// The side panels by text id ("habitDetail", "addTask", ...): they slide out to the right
// from behind the main panel. Main thread only.
class SlidingPanelWindowManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWidthInset = 50;
    static constexpr int kHeightInset = 200;
    static constexpr int kBottomInset = 100;
    static constexpr int kOverlap = 4;

    // windowManager: whose main panel the side panels sit beside (the shared one when null).
    explicit SlidingPanelWindowManager(WindowManager* windowManager = nullptr, QObject* parent = nullptr);
    ~SlidingPanelWindowManager() override;

    static SlidingPanelWindowManager& shared();

    // Ids of the open panels; a panel counts as open from its opening until its close begins.
    QStringList activeWindowIds() const { return m_activeWindows.keys(); }
    SlidingPanelWindow* activeWindow(const QString& id) const { return m_activeWindows.value(id); }

    // Creates, reveals and records a panel with the given content (owned by the panel).
    void openPanel(const QString& id, QWidget* content, qreal width);
    // Forgets the panel at once and hides it, after retracting it when animated. Ids that are
    // not open are ignored.
    void closePanel(const QString& id, bool animated);
    // Closes whatever is open, then opens the requested panel; once the old ones have
    // retracted when something had to close.
    void showPanel(const QString& id, qreal width, std::function<QWidget*()> content);
    // Drops a switch's opening that has not happened yet.
    void cancelPendingOpen();
    bool isOpenPending() const { return m_pendingOpen.isActive(); }

    // A side panel's frame beside the main panel: mainFrame is the main panel's current frame,
    // expandedFrame its expanded one.
    static QRect panelFrameFor(const QRect& mainFrame, const QRect& expandedFrame, qreal width);

private:
    WindowManager& windowManager();

    WindowManager* m_windowManager;
    QMap<QString, SlidingPanelWindow*> m_activeWindows;
    QTimer m_pendingOpen;
};

} // namespace lirn
