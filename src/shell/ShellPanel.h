#pragma once

#include "ui/components/PanelShape.h"

#include <QWidget>

namespace lirn {

// A borderless top-level window of the shell: a tool window above ordinary windows, on every
// virtual desktop, out of task bars, shown without taking the keyboard focus. Panels that
// never take typing refuse the focus altogether, so clicking them leaves the user's
// application active.
//
// A panel has a frame that may lie partly or wholly beyond the main screen's edges (the main
// panel slides out to the left). Window managers pull such windows back on screen, so the
// window itself only covers the part of the frame on the screen, and its body, which holds
// the content, is shifted inside it; a frame entirely off screen is not mapped at all.
class ShellPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QRect frame READ frame WRITE setFrame)

public:
    enum class Focus
    {
        whenAsked, // makeKey() gives it the keyboard
        never,
    };

    explicit ShellPanel(Focus focus, QWidget* parent = nullptr);

    QRect frame() const { return m_frame; }
    void setFrame(const QRect& frame);
    // Where the content goes: a widget of the frame's size.
    QWidget* body() const { return m_body; }

    // Shown (as far as the frame is on screen) and raised, without activating.
    void orderFront();
    // Shown and raised right above another window (raising a top-level puts it on top).
    void orderAbove(QWidget* other);
    // Shown and kept right below another window.
    void orderBelow(QWidget* other);
    void orderOut();
    // Ordered in, whether or not its frame is on screen now.
    bool isOrderedIn() const { return m_orderedIn; }
    // Shown, mapped by the window manager, and neither minimised nor unmapped by it since: what
    // the user can see of it, unlike isVisible(), which is true from the request to show on.
    bool isShownOnScreen() const;

    // A floating panel stays above every other window of the app while it shows: whenever
    // another of the app's windows is raised, shown or clicked, the floating ones are raised
    // again.
    void setFloatsAboveApp(bool floats);
    bool floatsAboveApp() const { return m_floatsAboveApp; }
    // Raises every shown floating panel (after another window came to the top).
    static void raiseFloatingPanels();
    // Gives the panel the keyboard focus.
    void makeKey();

    // Rounded corners cut out of the body, and the panel colour painted inside them.
    void setCorners(qreal radius, int corners);
    qreal cornerRadius() const { return m_cornerRadius; }
    int corners() const { return m_corners; }
    // A strip along the body's left edge left out of the window's shape: the desktop shows
    // through it and clicks there reach what lies below.
    void setLeadingInset(int inset);
    int leadingInset() const { return m_leadingInset; }
    // The body's part the panel covers, in the body's coordinates.
    QRect surfaceRect() const;
    void setPaintsBackground(bool paints);
    bool paintsBackground() const { return m_paintsBackground; }

signals:
    // The window manager minimised the panel (the user chose to, or a desktop did).
    void minimised();

protected:
    // The body's shape in its own coordinates; empty means its whole rectangle.
    virtual QRegion bodyShape() const;
    void updateShape();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncVisibility();
    void raiseKeepingFloatersOnTop();
    void repaintForAppearance(const QString& key);

    Focus m_focus;
    QWidget* m_body;
    QRect m_frame;
    bool m_orderedIn = false;
    qreal m_cornerRadius = 0;
    int m_corners = 0;
    int m_leadingInset = 0;
    bool m_paintsBackground = true;
    bool m_floatsAboveApp = false;
    bool m_unmappedBehindOurBack = false;
    bool m_awaitingMap = false;
    bool m_watchesExposure = false;
};

} // namespace lirn
