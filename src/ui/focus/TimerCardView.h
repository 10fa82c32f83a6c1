#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/Motion.h"

#include <QWidget>

namespace lirn {

class FilledButton;
class FocusSessionTimerOverlay;
class IconButton;
class StyledLabel;
class TimerTaskSection;

// A line of the card on a tint of its colour: a symbol and a one-line text, cut at the end.
class TimerBanner : public QWidget
{
    Q_OBJECT

public:
    explicit TimerBanner(QWidget* parent = nullptr);

    void show(const QString& symbol, const QString& text, const AdaptiveColor& color, QFont::Weight weight);
    QString text() const { return m_text; }
    // In the current appearance: the symbol's and the wash's; the text takes a shade of it.
    QColor color() const;
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QString m_text;
    AdaptiveColor m_color;
    QFont::Weight m_weight = QFont::Medium;
};

// The expanded timer: the session's title with the collapse chevron, the goal and distraction
// banners, the elapsed time (with "PAUSED"), Pause/Resume and Stop, and the open tasks. It keeps
// no state of its own; a tick changes only the time text.
class TimerCardView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSpacing = 8;
    static constexpr int kBannerHeight = 24;
    static constexpr int kPausedLineHeight = 14;
    static constexpr int kPausedLineSpacing = 2;
    // The height a banner or the paused line adds to the card, its spacing included.
    static constexpr int kBannerRoom = kBannerHeight + kSpacing;
    static constexpr int kPausedLineRoom = kPausedLineHeight + kPausedLineSpacing;

    TimerCardView(FocusSessionTimerOverlay* overlay, QWidget* parent);

    void appear(const Motion& motion);
    // After a change of the session, the distraction or the goal.
    void refresh();
    void refreshTime();

    StyledLabel* titleLabel() const { return m_title; }
    IconButton* collapseButton() const { return m_collapse; }
    TimerBanner* goalBanner() const { return m_goalBanner; }
    TimerBanner* distractionBanner() const { return m_distractionBanner; }
    StyledLabel* timeLabel() const { return m_time; }
    QWidget* pausedMark() const { return m_paused; }
    FilledButton* pauseButton() const { return m_pause; }
    FilledButton* stopButton() const { return m_stop; }
    TimerTaskSection* taskSection() const { return m_tasks; }
    QColor statusDotColor() const;

private:
    QWidget* buildHeader();
    QWidget* buildStatusBlock();
    QWidget* buildControls();

    FocusSessionTimerOverlay* m_overlay;
    QWidget* m_statusDot = nullptr;
    StyledLabel* m_title = nullptr;
    IconButton* m_collapse = nullptr;
    TimerBanner* m_goalBanner = nullptr;
    TimerBanner* m_distractionBanner = nullptr;
    StyledLabel* m_time = nullptr;
    QWidget* m_paused = nullptr;
    FilledButton* m_pause = nullptr;
    FilledButton* m_stop = nullptr;
    TimerTaskSection* m_tasks = nullptr;
};

} // namespace lirn
