#pragma once

#include "model/FocusSession.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/RoundedFill.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

namespace lirn {

class IconButton;
class StyledLabel;
class WeeklyFocusDetailRow;
class WeeklyFocusGrid;
class WeeklyFocusDayHeader;

// One calendar week of finished focus sessions on a week grid (Sunday first, 24 hour rows), with
// arrows back through earlier weeks and forward up to the current one, and a detail row for the
// clicked session. The week and the selection are view state; today follows refresh().
class WeeklyFocusBlockView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kHourHeight = 44;
    static constexpr qreal kTimeColWidth = 36;
    static constexpr int kDayHeaderHeight = 32;
    static constexpr int kScrollHeight = 340;

    // The texts of the detail row.
    struct DetailTexts
    {
        QString title;
        QString start;
        QString duration;
        // Empty when the session was never distracted.
        QString distracted;
        bool operator==(const DetailTexts&) const = default;
    };

    explicit WeeklyFocusBlockView(QWidget* parent = nullptr);

    // Sunday 00:00 of the week holding today, moved by whole weeks.
    static QDateTime weekStart(const QDate& today, int weekOffset);
    static QDate dayDate(const QDateTime& weekStart, int index);
    // "Mar 1 – Mar 7, 2026".
    static QString weekTitle(const QDateTime& weekStart);
    // The sessions started from the week start up to (not including) the next week's start, in
    // list order.
    static QList<FocusSession> weekSessions(const QList<FocusSession>& sessions, const QDateTime& weekStart);
    static qreal yOffset(const QDateTime& instant);
    // The width of one day column for a grid this wide; never below 0 (before the first layout).
    static qreal dayWidth(qreal gridWidth);
    // A session's block: in its start's weekday column, as tall as its stored duration, at least 8 px
    // and never below the end of its day.
    static QRectF blockRect(const FocusSession& session, qreal dayWidth);
    // The session drawn uppermost at a point: blocks placed later lie over earlier ones.
    static std::optional<qsizetype> blockAt(const QList<FocusSession>& weekSessions, qreal dayWidth,
                                            const QPointF& point);
    static DetailTexts detailTexts(const FocusSession& session);

    void setSessions(const QList<FocusSession>& sessions);
    // Takes today again from the clock (the day may have changed) and redraws.
    void refresh();

    int weekOffset() const { return m_weekOffset; }
    const std::optional<FocusSession>& selectedSession() const { return m_selectedSession; }
    QDateTime currentWeekStart() const;
    const QList<FocusSession>& shownSessions() const { return m_weekSessions; }

    void previousWeek();
    void nextWeek();
    void toggleSelection(const FocusSession& session);
    void clearSelection();

    IconButton* backButton() const { return m_back; }
    IconButton* forwardButton() const { return m_forward; }
    QString titleText() const;
    WeeklyFocusGrid* grid() const { return m_grid; }
    QScrollArea* scrollArea() const { return m_scroll; }
    WeeklyFocusDetailRow* detailRow() const { return m_detail; }

private:
    void showSelection();
    void showChangedWeek();

    QList<FocusSession> m_sessions;
    QList<FocusSession> m_weekSessions;
    int m_weekOffset = 0;
    std::optional<FocusSession> m_selectedSession;

    IconButton* m_back;
    IconButton* m_forward;
    StyledLabel* m_title;
    WeeklyFocusDayHeader* m_header;
    WeeklyFocusGrid* m_grid;
    PlainScrollArea* m_scroll;
    WeeklyFocusDetailRow* m_detail;
};

// The day names and numbers above the grid, today's in green.
class WeeklyFocusDayHeader : public QWidget
{
    Q_OBJECT

public:
    explicit WeeklyFocusDayHeader(QWidget* parent = nullptr);
    void setWeek(const QDateTime& weekStart, const QDate& today);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDateTime m_weekStart;
    QDate m_today;
};

// The painted grid: hour lines and labels, today's column tint, the blocks and the empty text.
class WeeklyFocusGrid : public QWidget
{
    Q_OBJECT

public:
    explicit WeeklyFocusGrid(QWidget* parent = nullptr);
    // The week's sessions, the selected one, and today's column (none outside the current week).
    void setContent(const QList<FocusSession>& sessions, const std::optional<QUuid>& selected,
                    std::optional<int> todayColumn);
    qreal dayWidth() const;

signals:
    void blockClicked(const FocusSession& session);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintLines(QPainter& painter, const QRectF& shown) const;
    void paintBlock(QPainter& painter, const FocusSession& session) const;
    static QString emptyText();
    QRectF emptyTextRect() const;
    void clearBehindEmptyText(QPainter& painter) const;

    QList<FocusSession> m_sessions;
    std::optional<QUuid> m_selected;
    std::optional<int> m_todayColumn;
};

// The clicked session's name, start, duration and distracted time, with a close mark; fades in
// and out.
class WeeklyFocusDetailRow : public RoundedFill
{
    Q_OBJECT

public:
    explicit WeeklyFocusDetailRow(QWidget* parent = nullptr);
    void showTexts(const WeeklyFocusBlockView::DetailTexts& texts);
    void fadeOut();
    WeeklyFocusBlockView::DetailTexts texts() const { return m_texts; }
    IconButton* closeButton() const { return m_close; }

signals:
    void closeClicked();

private:
    void fadeTo(qreal opacity);

    WeeklyFocusBlockView::DetailTexts m_texts;
    StyledLabel* m_titleLabel;
    StyledLabel* m_startLabel;
    StyledLabel* m_durationLabel;
    StyledLabel* m_distractedLabel;
    IconButton* m_close;
    qreal m_opacity = 0;
};

} // namespace lirn
