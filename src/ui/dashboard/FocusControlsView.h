#pragma once

#include "ui/components/Theme.h"
#include "ui/components/ViewContext.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lirn {

class FilledButton;
struct FocusSession;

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
    FilledButton* startButton() const { return m_start; }
    FilledButton* pauseResumeButton() const { return m_pauseResume; }
    FilledButton* stopButton() const { return m_stop; }

private:
    void refresh();
    void pauseOrResume();

    ViewContext m_context;
    State m_state = State::start;
    FilledButton* m_start;
    QWidget* m_row;
    FilledButton* m_pauseResume;
    FilledButton* m_stop;
};

} // namespace lirn
