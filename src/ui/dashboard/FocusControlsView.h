#pragma once

#include "ui/components/Theme.h"
#include "ui/components/ViewContext.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace lirn {

struct FocusSession;

// A full-width focus button: a symbol and a text on a rounded fill.
class FocusControlButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        QString symbol;
        qreal symbolSize = 12;
        AdaptiveColor foreground;
        AdaptiveColor background;
        bool operator==(const Look&) const = default;
    };

    explicit FocusControlButton(QWidget* parent = nullptr);

    void setLook(const QString& text, const Look& look);
    const Look& look() const { return m_look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

// The last row of the main column: "Start Focus Session", or, while a session runs and the
// floating timer is off, pause or resume beside stop.
class FocusControlsView : public QWidget
{
    Q_OBJECT

public:
    enum class State
    {
        start,             // no session: the start button
        sessionInProgress, // a session, the floating timer carries its controls: disabled start button
        running,           // pause and stop
        paused,            // resume and stop
    };

    // "lirn.focus.showTimerOverlay", true when absent.
    static constexpr char kShowTimerOverlayKey[] = "lirn.focus.showTimerOverlay";

    static State stateFor(const std::optional<FocusSession>& current, bool showTimerOverlay);

    // onStart: the start button's action (the dashboard toggles the start panel).
    FocusControlsView(const ViewContext& context, std::function<void()> onStart, QWidget* parent = nullptr);

    State state() const { return m_state; }
    FocusControlButton* startButton() const { return m_start; }
    FocusControlButton* pauseResumeButton() const { return m_pauseResume; }
    FocusControlButton* stopButton() const { return m_stop; }

private:
    void refresh();
    void pauseOrResume();

    ViewContext m_context;
    State m_state = State::start;
    FocusControlButton* m_start;
    QWidget* m_row;
    FocusControlButton* m_pauseResume;
    FocusControlButton* m_stop;
};

} // namespace lirn
