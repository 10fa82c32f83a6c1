#pragma once

#include "ui/components/Motion.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace lirn {

// The check-off of a list row: the row takes its completed look at once, fades its content out
// 0.26 s after the click and hands the change to the store 0.42 s after the click. A click while a
// sequence runs is ignored: a second sequence would reopen what the first one completed.
//
// The sequence belongs to the row, but its commit runs with the store as its context, so the write
// still happens when the row has gone in the meantime.
class CheckOffSequence : public QObject
{
    Q_OBJECT

public:
    struct Steps
    {
        // At once; the row animates into its completed look with completedLookMotion().
        std::function<void()> showCompleted;
        // At kFadeDelayMs; the row fades its content with fadeMotion(). Skipped once the row is gone.
        std::function<void()> fadeOut;
        // At kCommitDelayMs, inside commitMotion(): the store write. Runs even once the row is gone.
        std::function<void()> commit;
    };

    // Both delays follow the animations' duration scale, so tests at scale 0 run the steps at once.
    static constexpr int kFadeDelayMs = 260;
    static constexpr int kCommitDelayMs = 420;

    explicit CheckOffSequence(QObject* row);

    // Starts the three steps unless a sequence runs; false means the click was ignored.
    bool start(Steps steps, QObject* commitContext);
    // True from start until the commit has run (or reset() was called).
    bool isRunning() const { return m_running; }
    // Back to idle at once: a row whose write failed can be checked off again. A commit still
    // pending is not cancelled (the click asked for it), but a pending fade is.
    void reset();

    // Spring 0.22 / 0.85.
    static Motion completedLookMotion();
    // Ease-in over 0.14 s.
    static Motion fadeMotion();
    // Ease-out over 0.22 s.
    static Motion commitMotion();

signals:
    // After the commit step has run, while the row still exists.
    void committed();

private:
    bool m_running = false;
    // Distinguishes the steps of a sequence from those of one started after a reset().
    int m_generation = 0;
};

} // namespace lirn
