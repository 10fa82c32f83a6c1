/*
 * Shows one week of focus sessions as blocks on a 24-hour grid that sits in its own fixed-height
 * scroll area, with arrows to step between weeks, a header of day names and numbers, and a detail
 * row for the clicked block. WeeklyFocusBlockView owns the full session list, the week offset and
 * the selected session; refresh() filters the list down to the shown week and pushes the result
 * into the header, the grid and the forward arrow. The grid, the header and the static geometry
 * helpers (dayWidth, blockRect, blockAt) all use the same column arithmetic, which keeps the
 * header, painting and hit testing aligned. A click on the grid comes back as blockClicked and
 * toggles the selection, and the detail row fades in or out to match.
 */
#include "ui/analytics/WeeklyFocusBlockView.h"

#include "analytics/AnalyticsFormat.h"
#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "ui/analytics/HourLabel.h"
#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/FaintLine.h"
#include "ui/components/Fonts.h"
#include "ui/components/IconButton.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace lirn {

namespace {

// Blocks are never drawn shorter than this, however short the session.
constexpr qreal kMinimumBlockHeight = 8;
// Blocks shorter than this get no title text.
constexpr qreal kTitledBlockHeight = 16;
// The grid's full height: 24 × 44 = 1056 px.
constexpr qreal kDayHeight = 24 * WeeklyFocusBlockView::kHourHeight;

// The spring that drives the detail row's fade in and out.
Motion selectionMotion()
{
    return Motion::withSpring(0.22, 0.85);
}

// The minus one turns the weekday number into a zero-based column index, which matches dayDate's
// index and the header's columns 0 to 6.
int weekdayColumn(const QDateTime& instant)
{
    return DayCalendar::weekdayNumber(DayCalendar::localDay(instant)) - 1;
}

// The grid's scroll area inside the panel's scrolling column. It scrolls while the pointer is
// over it (its bar's strip included) and it can still move that way; every other turn of the
// wheel goes on to the enclosing scroll area, so that scrolling the panel never stops dead over
// the grid.
class NestedScrollArea : public PlainScrollArea
{
public:
    using PlainScrollArea::PlainScrollArea;

protected:
    bool event(QEvent* event) override
    {
        // Over the bar's strip, beside the viewport, the wheel reaches the area itself, which
        // would leave it to the panel.
        if (event->type() == QEvent::Wheel) {
            // Returning true marks the wheel as handled, so the base class's own event handling
            // never sees it.
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
        return PlainScrollArea::event(event);
    }

    // Scrolls the grid only while the pointer is inside this area and the bar can still move. In
    // every other case the event goes to the nearest enclosing scroll area.
    void wheelEvent(QWheelEvent* event) override
    {
        // The check uses the global position, because the event may have arrived through event()
        // with the pointer over the bar strip rather than the viewport.
        if (pointerIsOver(*event)) {
            // The scroll bar takes the turn while it can move that way, and leaves it at its ends.
            PlainScrollArea::wheelEvent(event);
            if (event->isAccepted()) {
                return;
            }
        }
        // Handed on here: Qt carries neither a wheel event sent by the program nor the rest of a
        // scroll gesture on to the parents once a widget took its start.
        passOn(*event);
        // The event is accepted even after passing it on, so Qt does not also hand this same event
        // to the parent widgets and scroll the panel a second time.
        event->accept();
    }

private:
    // The area's whole rect counts, bar strip included, not just the viewport.
    bool pointerIsOver(const QWheelEvent& event) const
    {
        return rect().contains(mapFromGlobal(event.globalPosition()).toPoint());
    }

    // Finds the first enclosing QAbstractScrollArea and sends its viewport a copy of the event,
    // with the position remapped into that viewport's coordinates. Deltas, phase, source and
    // device are kept, so gesture phases carry over. With no enclosing scroll area, the turn is
    // dropped.
    void passOn(const QWheelEvent& event) const
    {
        for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
            if (auto* scroll = qobject_cast<QAbstractScrollArea*>(outer)) {
                QWidget* target = scroll->viewport();
                QWheelEvent copy(target->mapFromGlobal(event.globalPosition()), event.globalPosition(),
                                 event.pixelDelta(), event.angleDelta(), event.buttons(), event.modifiers(),
                                 event.phase(), event.inverted(), event.source(), event.pointingDevice());
                // sendEvent delivers the event synchronously, so the copy on the stack outlives
                // the call.
                QCoreApplication::sendEvent(target, &copy);
                return;
            }
        }
    }
};

// The arrow buttons' look. A disabled arrow keeps its symbol at 0.2 opacity. The hover colours
// equal the normal ones, so hovering leaves the look unchanged.
IconButton::Look arrowLook(bool enabled)
{
    const AdaptiveColor symbol = enabled ? Theme::kSecondaryText : Theme::kSecondaryText.withOpacity(0.2);
    IconButton::Look look;
    look.side = 24;
    look.symbolSize = 11;
    look.symbolWeight = QFont::DemiBold;
    look.cornerRadius = 4;
    look.symbolColor = look.hoverSymbolColor = symbol;
    look.fill = look.hoverFill = Theme::kControlFill;
    return look;
}

} // namespace

// The forward arrow starts with its disabled look because the offset starts at 0, the current
// week. The grid is created without a parent and goes into the scroll area.
WeeklyFocusBlockView::WeeklyFocusBlockView(QWidget* parent)
    : QWidget(parent)
    , m_back(new IconButton(QStringLiteral("chevron.left"), tr("Previous week"), arrowLook(true), this))
    , m_forward(new IconButton(QStringLiteral("chevron.right"), tr("Next week"), arrowLook(false), this))
    , m_title(new StyledLabel(
          QString(), TextStyles::caption().withWeight(QFont::Medium).withColor(Theme::kSecondaryText), this))
    , m_header(new WeeklyFocusDayHeader(this))
    , m_grid(new WeeklyFocusGrid)
    , m_scroll(new NestedScrollArea(m_grid, this))
    , m_detail(new WeeklyFocusDetailRow(this))
{
    m_title->setAlignment(Qt::AlignCenter);
    // The grid's bar lies in a strip at the right, never over the last day's column. Everything
    // else keeps that strip free, so that the week's arrows, the day header, the grid and the
    // chosen block's details all end at one right edge; the card lends the strip from its padding.
    constexpr int kStrip = OverlayScrollBar::kWidth;
    // Gives a layout a right margin the width of the bar strip and returns it, so it can be
    // wrapped inline when added.
    const auto besideTheStrip = [](QLayout* layout) {
        layout->setContentsMargins(0, 0, kStrip, 0);
        return layout;
    };
    auto* navigation = BoxLayouts::row(nullptr, {}, 0);
    navigation->addWidget(m_back);
    navigation->addWidget(m_title, 1);
    navigation->addWidget(m_forward);

    auto* divider = new Separator(this);
    divider->setOpacity(0.1);

    // The card shows through the grid.
    m_scroll->reserveBarStrip();
    m_scroll->setFixedHeight(kScrollHeight);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    auto* headerRows = BoxLayouts::column(nullptr, {}, 0);
    headerRows->addWidget(m_header);
    headerRows->addWidget(divider);
    auto* gridArea = BoxLayouts::column(nullptr, {}, 0);
    // Only the header rows get the margin. The scroll area runs the full width so that its bar can
    // sit in the strip.
    gridArea->addLayout(besideTheStrip(headerRows));
    gridArea->addWidget(m_scroll);
    auto* detailRow = BoxLayouts::column(nullptr, {}, 0);
    detailRow->addWidget(m_detail);

    auto* column = BoxLayouts::column(this, {}, 10);
    column->addLayout(besideTheStrip(navigation));
    column->addLayout(gridArea);
    column->addLayout(besideTheStrip(detailRow));
    column->addStretch();
    // The detail row stays hidden until a block is selected. Its opacity also starts at 0.
    m_detail->hide();

    connect(m_back, &QAbstractButton::clicked, this, &WeeklyFocusBlockView::previousWeek);
    connect(m_forward, &QAbstractButton::clicked, this, &WeeklyFocusBlockView::nextWeek);
    connect(m_grid, &WeeklyFocusGrid::blockClicked, this, &WeeklyFocusBlockView::toggleSelection);
    connect(m_detail, &WeeklyFocusDetailRow::closeClicked, this, &WeeklyFocusBlockView::clearSelection);
    // Fills in the title, the header and the grid for the current week before the first show.
    refresh();
}

// Adds whole weeks to the start of today's week, then takes that day's local midnight. For
// example, offset −1 gives the Sunday 00:00 one week before the current week's. The qint64 cast
// keeps the multiplication in 64 bits.
QDateTime WeeklyFocusBlockView::weekStart(const QDate& today, int weekOffset)
{
    return DayCalendar::startOfDay(DayCalendar::startOfWeek(today).addDays(qint64(weekOffset) * 7));
}

// Index 7 gives the first day of the following week, which weekSessions uses as its end.
QDate WeeklyFocusBlockView::dayDate(const QDateTime& weekStart, int index)
{
    return DayCalendar::localDay(weekStart).addDays(index);
}

QString WeeklyFocusBlockView::weekTitle(const QDateTime& weekStart)
{
    return DateText::monthDay(dayDate(weekStart, 0)) + QStringLiteral(" \u2013 ") +
           DateText::mediumDate(dayDate(weekStart, 6));
}

QList<FocusSession> WeeklyFocusBlockView::weekSessions(const QList<FocusSession>& sessions,
                                                       const QDateTime& weekStart)
{
    // The end is the local midnight that starts day 7.
    const QDateTime weekEnd = DayCalendar::startOfDay(dayDate(weekStart, 7));
    QList<FocusSession> inWeek;
    for (const FocusSession& session : sessions) {
        // Only the start time is checked, over a half-open range. A session that starts Saturday
        // 23:30 and runs past midnight belongs to this week alone.
        if (session.startTime >= weekStart && session.startTime < weekEnd) {
            inWeek << session;
        }
    }
    return inWeek;
}

// Uses local hours and minutes and drops the seconds. For example, 14:30 gives 14.5 × 44 = 638 px.
qreal WeeklyFocusBlockView::yOffset(const QDateTime& instant)
{
    const QTime time = instant.toLocalTime().time();
    return (time.hour() + time.minute() / 60.0) * kHourHeight;
}

// Splits the width right of the 36 px time column into seven columns. For example, a width of 344
// gives (344 − 36) / 7 = 44.
qreal WeeklyFocusBlockView::dayWidth(qreal gridWidth)
{
    return std::max((gridWidth - kTimeColWidth) / 7, 0.0);
}

// For example, a 90-minute session (duration 5400) at 09:00 gives y = 396 and height 5400 / 3600 ×
// 44 = 66. The cap at kDayHeight − y keeps the block from running past midnight unless the 8 px
// minimum takes over.
QRectF WeeklyFocusBlockView::blockRect(const FocusSession& session, qreal dayWidth)
{
    const qreal y = yOffset(session.startTime);
    const qreal height =
        std::max(kMinimumBlockHeight, std::min(session.duration / 3600 * kHourHeight, kDayHeight - y));
    // The block is inset 2 px from each side of its column, hence the + 2 here and the − 4 on the
    // width.
    const qreal x = weekdayColumn(session.startTime) * dayWidth + kTimeColWidth + 2;
    return QRectF(x, y, std::max(dayWidth - 4, 0.0), height);
}

std::optional<qsizetype> WeeklyFocusBlockView::blockAt(const QList<FocusSession>& weekSessions,
                                                       qreal dayWidth, const QPointF& point)
{
    // Searches from the end because the grid paints in list order, so a later block covers earlier
    // ones where they overlap. The index refers to the list passed in.
    for (qsizetype i = weekSessions.size() - 1; i >= 0; --i) {
        if (blockRect(weekSessions[i], dayWidth).contains(point)) {
            return i;
        }
    }
    return std::nullopt;
}

WeeklyFocusBlockView::DetailTexts WeeklyFocusBlockView::detailTexts(const FocusSession& session)
{
    DetailTexts texts;
    // An untitled session is called "Focus Session" here, but the shorter "Focus" on its block.
    texts.title = session.title.isEmpty() ? tr("Focus Session") : session.title;
    // Formatted with the default locale as weekday, hour:minute and AM/PM, in local time.
    texts.start = QLocale().toString(session.startTime.toLocalTime(), QStringLiteral("dddd h:mm AP"));
    texts.duration = formatFocusDuration(session.duration);
    // With no distraction, distracted stays empty, and the detail row hides that label.
    if (session.distractionTimeSeconds > 0) {
        texts.distracted = formatFocusDuration(double(session.distractionTimeSeconds)) + tr(" distracted");
    }
    return texts;
}

// Keeps the full list. The filtering to one week happens in refresh.
void WeeklyFocusBlockView::setSessions(const QList<FocusSession>& sessions)
{
    m_sessions = sessions;
    refresh();
}

QDateTime WeeklyFocusBlockView::currentWeekStart() const
{
    // Reads today from the clock on every call, so the result moves forward once the day changes.
    return weekStart(DayCalendar::today(), m_weekOffset);
}

QString WeeklyFocusBlockView::titleText() const
{
    return m_title->fullText();
}

void WeeklyFocusBlockView::refresh()
{
    // Today is read once here and used for the week start, the header and the today column, so all
    // three agree.
    const QDate today = DayCalendar::today();
    const QDateTime start = weekStart(today, m_weekOffset);
    m_weekSessions = weekSessions(m_sessions, start);
    m_title->setText(weekTitle(start));
    m_header->setWeek(start, today);
    // Today's column exists only when the shown week holds today. At offset −1, today is 7 to 13
    // days after the week's first day, so there is no tint.
    const qint64 todayIndex = DayCalendar::daysBetween(dayDate(start, 0), today);
    const std::optional<int> todayColumn =
        todayIndex >= 0 && todayIndex < 7 ? std::optional<int>(int(todayIndex)) : std::nullopt;
    // The selected id is passed on even when that session lies in another week. Only a block with
    // a matching id is drawn as selected.
    m_grid->setContent(m_weekSessions,
                       m_selectedSession ? std::optional<QUuid>(m_selectedSession->id) : std::nullopt,
                       todayColumn);
    // Stepping forward stops at the current week (offset 0). There is no limit going back.
    const bool canGoForward = m_weekOffset < 0;
    m_forward->setEnabled(canGoForward);
    m_forward->setLook(arrowLook(canGoForward));
}

void WeeklyFocusBlockView::previousWeek()
{
    --m_weekOffset;
    showChangedWeek();
}

void WeeklyFocusBlockView::nextWeek()
{
    // Ignores the step while the current week is already shown.
    if (m_weekOffset < 0) {
        ++m_weekOffset;
        showChangedWeek();
    }
}

// The selection is left as it is when the week changes.
void WeeklyFocusBlockView::showChangedWeek()
{
    refresh();
    // From midnight, as the card first shows: an empty week's message stands near the grid's top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void WeeklyFocusBlockView::toggleSelection(const FocusSession& session)
{
    // Clicking the selected block again deselects it. Clicking any other block replaces the
    // selection.
    if (m_selectedSession && m_selectedSession->id == session.id) {
        clearSelection();
        return;
    }
    // The selection keeps a copy of the clicked session. The detail texts are set from it once, in
    // showSelection.
    m_selectedSession = session;
    showSelection();
}

void WeeklyFocusBlockView::clearSelection()
{
    // Returns early when nothing is selected, so the close button does not start another fade-out.
    if (!m_selectedSession) {
        return;
    }
    m_selectedSession.reset();
    m_detail->fadeOut();
    refresh();
}

void WeeklyFocusBlockView::showSelection()
{
    m_detail->showTexts(detailTexts(*m_selectedSession));
    refresh();
}

// --- day header ---

WeeklyFocusDayHeader::WeeklyFocusDayHeader(QWidget* parent)
    : QWidget(parent)
{
    // Fixed at 32 px high. It stretches sideways so its width matches the grid's, and dayWidth
    // then gives the same columns for both.
    setFixedHeight(WeeklyFocusBlockView::kDayHeaderHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void WeeklyFocusDayHeader::setWeek(const QDateTime& weekStart, const QDate& today)
{
    m_weekStart = weekStart;
    m_today = today;
    update();
}

void WeeklyFocusDayHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal dayWidth = WeeklyFocusBlockView::dayWidth(width());
    const QFont nameFont = Fonts::font(8, QFont::Medium);
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    const qreal numberHeight = QFontMetricsF(Fonts::font(12)).height();
    // Centres the name line, a 1 px gap and the number line vertically. For example, with a 10 px
    // name and a 15 px number, top = (32 − 10 − 1 − 15) / 2 = 3.
    const qreal top = (height() - nameHeight - 1 - numberHeight) / 2;
    for (int index = 0; index < 7; ++index) {
        const QDate day = WeeklyFocusBlockView::dayDate(m_weekStart, index);
        const bool isToday = day == m_today;
        const qreal x = WeeklyFocusBlockView::kTimeColWidth + index * dayWidth;
        painter.setFont(nameFont);
        painter.setPen(Theme::resolve(isToday ? Theme::kGreenText : Theme::kSecondaryText));
        painter.drawText(QRectF(x, top, dayWidth, nameHeight), Qt::AlignCenter, weekdayColumnName(index));
        painter.setFont(Fonts::font(12, isToday ? QFont::Bold : QFont::Normal));
        painter.setPen(Theme::resolve(isToday ? Theme::kGreenText : Theme::kPrimaryText));
        painter.drawText(QRectF(x, top + nameHeight + 1, dayWidth, numberHeight), Qt::AlignCenter,
                         QString::number(day.day()));
    }
}

// --- grid ---

WeeklyFocusGrid::WeeklyFocusGrid(QWidget* parent)
    : QWidget(parent)
{
    // The grid is as tall as the whole day (1056 px). The scroll area shows 340 px of it at a
    // time.
    setFixedHeight(int(kDayHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    Theme::repaintOnAppearanceChange(this);
}

// Stores the content and schedules a repaint. Hit testing then uses this same list, so clicks
// match what is drawn.
void WeeklyFocusGrid::setContent(const QList<FocusSession>& sessions, const std::optional<QUuid>& selected,
                                 std::optional<int> todayColumn)
{
    m_sessions = sessions;
    m_selected = selected;
    m_todayColumn = todayColumn;
    update();
}

qreal WeeklyFocusGrid::dayWidth() const
{
    return WeeklyFocusBlockView::dayWidth(width());
}

void WeeklyFocusGrid::mousePressEvent(QMouseEvent* event)
{
    const std::optional<qsizetype> hit =
        WeeklyFocusBlockView::blockAt(m_sessions, dayWidth(), event->position());
    // Only a left press on a block emits blockClicked. Any other press, or a press on empty grid,
    // goes to QWidget's default handling.
    if (event->button() == Qt::LeftButton && hit) {
        emit blockClicked(m_sessions[*hit]);
        return;
    }
    QWidget::mousePressEvent(event);
}

// Paints back to front: the lines, the plate behind the empty text, today's tint, the blocks, and
// finally the empty text.
void WeeklyFocusGrid::paintEvent(QPaintEvent* event)
{
    // Only the scrolled-to part of the day is on screen; the rest is left undrawn.
    const QRectF shown = event->rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(shown);
    paintLines(painter, shown);
    if (m_sessions.isEmpty()) {
        clearBehindEmptyText(painter);
    }
    // Today's tint is drawn after the lines at low alpha, so the lines still show through it.
    if (m_todayColumn) {
        painter.fillRect(QRectF(WeeklyFocusBlockView::kTimeColWidth + *m_todayColumn * dayWidth(), 0,
                                dayWidth(), kDayHeight),
                         Theme::resolve(Theme::kGreen, 0.045));
    }
    for (const FocusSession& session : m_sessions) {
        // Skips blocks that lie outside the exposed rect.
        if (WeeklyFocusBlockView::blockRect(session, dayWidth()).intersects(shown)) {
            paintBlock(painter, session);
        }
    }
    if (m_sessions.isEmpty()) {
        painter.setFont(TextStyles::caption().font());
        painter.setPen(Theme::resolve(Theme::kMutedText));
        painter.drawText(emptyTextRect(), Qt::AlignCenter, emptyText());
    }
}

QString WeeklyFocusGrid::emptyText()
{
    return tr("No focus sessions this week");
}

QRectF WeeklyFocusGrid::emptyTextRect() const
{
    const qreal lineHeight = QFontMetricsF(TextStyles::caption().font()).height();
    // The text's line is centred 60 px below midnight, near the grid's top. This is why
    // showChangedWeek scrolls back to 0.
    return QRectF(0, 60 - lineHeight / 2, width(), lineHeight);
}

void WeeklyFocusGrid::clearBehindEmptyText(QPainter& painter) const
{
    // The card's own colour under the text, so that no grid line runs through its letters.
    const QRectF line = emptyTextRect();
    const qreal textWidth = QFontMetricsF(TextStyles::caption().font()).horizontalAdvance(emptyText());
    // The plate reaches 6 px past the text on each side and 2 px above and below it.
    const QRectF plate(line.center().x() - textWidth / 2 - 6, line.top() - 2, textWidth + 12,
                       line.height() + 4);
    fillRoundedRect(painter, plate, 4, Theme::resolve(Theme::kCardFill));
}

// Draws 25 hour lines (0 to 24) and 8 column lines: the time column's edge plus the seven day
// edges. Each position goes through onDevicePixel with its limit and the device pixel ratio.
void WeeklyFocusGrid::paintLines(QPainter& painter, const QRectF& shown) const
{
    const qreal ratio = devicePixelRatioF();
    painter.setPen(faintLinePen(ratio));
    for (int hour = 0; hour <= 24; ++hour) {
        const qreal y = onDevicePixel(hour * WeeklyFocusBlockView::kHourHeight, kDayHeight, ratio);
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    for (int day = 0; day <= 7; ++day) {
        const qreal x = onDevicePixel(WeeklyFocusBlockView::kTimeColWidth + day * dayWidth(), width(), ratio);
        painter.drawLine(QPointF(x, 0), QPointF(x, kDayHeight));
    }
    painter.setFont(Fonts::font(8));
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    // Each label sits 3 px below its hour line in a 12 px box, right-aligned 4 px short of the
    // column edge. Labels whose box misses the exposed rect are skipped.
    for (int hour = 0; hour < 24; ++hour) {
        const qreal y = hour * WeeklyFocusBlockView::kHourHeight + 3;
        if (y > shown.bottom() || y + 12 < shown.top()) {
            continue;
        }
        painter.drawText(QRectF(0, y, WeeklyFocusBlockView::kTimeColWidth - 4, 12),
                         Qt::AlignRight | Qt::AlignTop, hourLabel(hour));
    }
}

void WeeklyFocusGrid::paintBlock(QPainter& painter, const FocusSession& session) const
{
    const QRectF block = WeeklyFocusBlockView::blockRect(session, dayWidth());
    // Compares the session's id with the selected id.
    const bool selected = m_selected && *m_selected == session.id;
    fillRoundedRect(painter, block, 3, Theme::resolve(Theme::kGreen, selected ? 0.95 : 0.72));
    // The green at 0.72 fades into the light card: a full green edge keeps every block in sight. The
    // selected block's border is the ink, which stands out from the green where white does not.
    const QColor edge = selected ? Theme::resolve(Theme::kOnGreen, 0.55) : Theme::resolve(Theme::kGreen);
    // Stroking inset by half a pixel keeps the 1 px border inside the filled block.
    strokeRoundedRect(painter, block.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, QPen(edge, 1));
    // Blocks under 16 px get no title. Longer titles are cut to the text width with an ellipsis.
    if (block.height() >= kTitledBlockHeight) {
        const QFont font = Fonts::font(7, QFont::DemiBold);
        const QRectF text = block.adjusted(3, 2, -3, 0);
        const QString title = session.title.isEmpty() ? tr("Focus") : session.title;
        painter.setFont(font);
        painter.setPen(Theme::resolve(Theme::kOnGreen));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QFontMetricsF(font).elidedText(title, Qt::ElideRight, text.width()));
    }
}

// --- detail row ---

WeeklyFocusDetailRow::WeeklyFocusDetailRow(QWidget* parent)
    : RoundedFill(Theme::kControlFill, 8, 1, parent)
    , m_titleLabel(new StyledLabel(QString(), TextStyles::caption().withWeight(QFont::DemiBold), this))
    , m_startLabel(new StyledLabel(QString(), TextStyles::caption2().withColor(Theme::kSecondaryText), this))
    , m_durationLabel(new StyledLabel(
          QString(), TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kGreenText), this))
    , m_distractedLabel(new StyledLabel(QString(), TextStyles::caption2().withColor(Theme::kAmberText), this))
    , m_close(new IconButton(
          QStringLiteral("xmark"), tr("Close"),
          IconButton::Look::bare(16, 9, QFont::Bold, Theme::kSecondaryText, Theme::kPrimaryText), this))
{
    auto* leading = new QVBoxLayout;
    leading->setSpacing(2);
    leading->addWidget(m_titleLabel);
    leading->addWidget(m_startLabel);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(2);
    trailing->addWidget(m_durationLabel, 0, Qt::AlignRight);
    trailing->addWidget(m_distractedLabel, 0, Qt::AlignRight);
    // The leading column takes the spare width, so the duration, the distracted time and the close
    // mark stay at the right edge.
    auto* row = BoxLayouts::row(this, {10, 8, 10, 8}, 12);
    row->addLayout(leading, 1);
    row->addLayout(trailing);
    row->addWidget(m_close);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Applies the starting opacity of 0, so the row appears only through a fade.
    OpacityFade::apply(this, m_opacity);
    Theme::repaintOnAppearanceChange(this);
    connect(m_close, &QAbstractButton::clicked, this, &WeeklyFocusDetailRow::closeClicked);
}

void WeeklyFocusDetailRow::showTexts(const WeeklyFocusBlockView::DetailTexts& texts)
{
    m_texts = texts;
    m_titleLabel->setText(texts.title);
    m_startLabel->setText(texts.start);
    m_durationLabel->setText(texts.duration);
    m_distractedLabel->setText(texts.distracted);
    // The distracted line shows only for a session with some distraction time.
    m_distractedLabel->setVisible(!texts.distracted.isEmpty());
    // The row is shown before the fade starts. Otherwise the fade-in would animate a hidden
    // widget.
    show();
    fadeTo(1);
}

void WeeklyFocusDetailRow::fadeOut()
{
    fadeTo(0);
}

// Animates from the current m_opacity, so a fade that reverses partway starts from where it is.
void WeeklyFocusDetailRow::fadeTo(qreal opacity)
{
    // The shared fade lets go of its effect once the row is fully shown.
    Animations::animateValue(
        this, QStringLiteral("fade"), m_opacity, opacity, selectionMotion(),
        [this](const QVariant& value) {
            m_opacity = value.toReal();
            OpacityFade::apply(this, m_opacity);
        },
        [this, opacity] {
            // The row is hidden only at the end of a fade-out, so its space in the layout is freed
            // only after it has fully faded.
            if (opacity == 0) {
                hide();
            }
        });
}

} // namespace lirn
