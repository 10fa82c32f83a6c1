/*
 * A clickable row for one session: title and start time on the left, duration and a mark on the
 * right. While isRunning() holds, the row is disabled, gets no hover wash or pointing cursor, is
 * tinted green and repaints every second. Otherwise a click passes the session to showDetail.
 * rowHeight works from the font metrics of the same styles paintEvent uses, so the list can size
 * rows before making any.
 */
#include "ui/focus/FocusSessionRowView.h"

#include "core/DayCalendar.h"
#include "ui/components/DateText.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr int kPaddingX = 16;
constexpr int kPaddingY = 10;
constexpr int kLineSpacing = 3;
constexpr qreal kChevronSize = 9;
constexpr qreal kHoverOpacity = 0.3;

TextStyle focusSessionRowViewTitleStyle()
{
    return TextStyles::plain(12).withColor(Theme::kSecondaryText);
}

TextStyle timeStyle()
{
    return TextStyles::plain(10).withColor(Theme::kMutedText);
}

TextStyle durationStyle()
{
    return TextStyles::plain(11).withColor(Theme::kMutedText);
}

int lineHeight(const TextStyle& style)
{
    return QFontMetrics(style.font()).height();
}

} // namespace

FocusSessionRowView::FocusSessionRowView(const FocusSession& session,
                                         std::function<void(const FocusSession&)> showDetail, QWidget* parent)
    : QAbstractButton(parent)
    , m_session(session)
    , m_showDetail(std::move(showDetail))
{
    setText(session.title);
    setAccessibleName(session.title);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Disabled while running, so clicks do not fire; the click handler checks again.
    setEnabled(!isRunning());
    // No hover wash on a running row.
    m_pointer.setHoverCondition([this] { return !isRunning(); });
    if (!isRunning()) {
        setCursor(Qt::PointingHandCursor);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        // An empty showDetail is never called.
        if (!isRunning() && m_showDetail) {
            m_showDetail(m_session);
        }
    });
    // The one-second tick starts only if the session is running when the row is made.
    if (isRunning()) {
        m_tick.setInterval(1000);
        // qOverload picks the no-argument update() among QWidget's overloads.
        connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        m_tick.start();
    }
    Theme::repaintOnAppearanceChange(this);
}

int FocusSessionRowView::rowHeight()
{
    const int left = lineHeight(focusSessionRowViewTitleStyle()) + kLineSpacing + lineHeight(timeStyle());
    const int right = lineHeight(durationStyle()) + kLineSpacing + lineHeight(timeStyle());
    // Each side is two lines with kLineSpacing between; the row takes the taller side plus
    // kPaddingY above and below.
    return std::max(left, right) + 2 * kPaddingY;
}

FocusSessionRowView::Mark FocusSessionRowView::mark(const FocusSession& session)
{
    if (!session.endTime) {
        // No end time shows Active; an ended session shows Paused if paused, else the chevron.
        return Mark::active;
    }
    return session.isPaused ? Mark::paused : Mark::chevron;
}

QString FocusSessionRowView::markText(Mark mark)
{
    switch (mark) {
    case Mark::active:
        return tr("Active");
    case Mark::paused:
        return tr("Paused");
    case Mark::chevron:
        break;
    }
    // The chevron is a symbol, so it has no text.
    return {};
}

QString FocusSessionRowView::durationText(const FocusSession& session)
{
    // An ended session's elapsed time is its stored duration.
    return session.formattedDuration();
}

QString FocusSessionRowView::startTimeText(const FocusSession& session, bool withDay)
{
    const QString time = DateText::shortTime(session.startTime);
    const QDate day = DayCalendar::localDay(session.startTime);
    const QDate today = DayCalendar::today();
    // Example: a session from an earlier day this year shows its month and day, then ", " and the
    // time; one from another year uses the medium date.
    if (!withDay || day == today) {
        return time;
    }
    const QString date = day.year() == today.year() ? DateText::monthDay(day) : DateText::mediumDate(day);
    return date + QStringLiteral(", ") + time;
}

void FocusSessionRowView::setShowsDay(bool showsDay)
{
    m_showsDay = showsDay;
    update();
}

QSize FocusSessionRowView::sizeHint() const
{
    return QSize(320, rowHeight());
}

void FocusSessionRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);

    const QRectF inner = QRectF(rect()).adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    const TextStyle duration = durationStyle();
    const QString durationShown = durationText(m_session);
    // The right column is as wide as the duration text or the chevron, whichever is wider.
    const qreal rightWidth =
        std::max<qreal>(QFontMetricsF(duration.font()).horizontalAdvance(durationShown), kChevronSize);

    const TextStyle title = focusSessionRowViewTitleStyle();
    const TextStyle time = timeStyle();
    const qreal titleHeight = lineHeight(title);
    // The title leaves room for the right column plus an 8-pixel gap and is elided to fit.
    const QRectF titleLine(inner.left(), inner.top(), inner.width() - rightWidth - 8, titleHeight);
    painter.setFont(title.font());
    painter.setPen(Theme::resolve(title.color));
    painter.drawText(
        titleLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(title.font()).elidedText(m_session.title, Qt::ElideRight, titleLine.width()));
    painter.setFont(time.font());
    painter.setPen(Theme::resolve(time.color));
    painter.drawText(
        QRectF(inner.left(), titleLine.bottom() + kLineSpacing, titleLine.width(), lineHeight(time)),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, startTimeText(m_session, m_showsDay));

    // Spans the full inner width but is right-aligned, so it stays clear of the narrowed title.
    const QRectF durationLine(inner.left(), inner.top(), inner.width(), lineHeight(duration));
    painter.setFont(duration.font());
    painter.setPen(Theme::resolve(duration.color));
    painter.drawText(durationLine, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, durationShown);
    paintMark(painter,
              QRectF(inner.left(), durationLine.bottom() + kLineSpacing, inner.width(), lineHeight(time)));
}

void FocusSessionRowView::paintBackground(QPainter& painter) const
{
    // The running tint wins over the hover wash.
    if (isRunning()) {
        painter.fillRect(rect(), Theme::resolve(Theme::kGreenTint));
    } else if (m_pointer.hoverProgress() > 0) {
        painter.fillRect(rect(), m_pointer.hoverWash(kHoverOpacity));
    }
}

void FocusSessionRowView::paintMark(QPainter& painter, const QRectF& line) const
{
    const Mark shown = mark(m_session);
    if (shown == Mark::chevron) {
        Symbols::paint(painter, QRectF(line.right() - kChevronSize, line.top(), kChevronSize, line.height()),
                       QStringLiteral("chevron.right"), kChevronSize, Theme::resolve(Theme::kMutedText));
        return;
    }
    const TextStyle style =
        TextStyles::plain(10).withColor(shown == Mark::active ? Theme::kGreenText : Theme::kAmberText);
    painter.setFont(style.font());
    painter.setPen(Theme::resolve(style.color));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, markText(shown));
}

} // namespace lirn
