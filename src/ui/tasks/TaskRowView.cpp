/*
 * Lays out, paints and drives the check-off of one task row. layoutFor keeps a Layout from
 * computeLayout, which places the trailing items from the right edge leftwards (chevron, priority
 * chip, tag, due label) and gives the title what is left. heightForWidth, the size hints,
 * paintEvent and checkBoxHitRect all read that same cached layout. Clicks from the pointer tracker
 * reach handleClick, which either calls the tap callback or runs the check-off through
 * CheckOffSequence steps. The look depends on m_task.isCompleted or m_checkAnimating, so every
 * change to either must be followed by invalidateLayout, because the title font and its wrap
 * follow the look.
 */
#include "ui/tasks/TaskRowView.h"

#include "core/Clock.h"
#include "ui/components/Animations.h"
#include "ui/components/CheckBox.h"
#include "ui/components/CheckOffSequence.h"
#include "ui/components/CheckmarkPath.h"
#include "ui/components/DateText.h"
#include "ui/components/HexColor.h"
#include "ui/components/PriorityLook.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/components/WashText.h"

#include <QPainter>
#include <QTextLayout>

namespace lirn {

namespace {

constexpr int kDetailsLeading = 10;
constexpr int kDetailsTrailing = 16;
constexpr int kItemSpacing = 5;
constexpr qreal kTaskRowViewChevronSize = 9;
constexpr int kChipPaddingX = 6;
constexpr int kChipPaddingY = 3;
constexpr qreal kChipRadius = 4;
constexpr qreal kTagShift = 8;
constexpr int kTitleMaxLines = 2;

QFont titleFont(bool completed)
{
    // The strike-out marks the completed look; computeLayout wraps with this font and paintEvent
    // draws with it, so both agree on where the lines break.
    QFont font = TextStyles::plain(12).font();
    font.setStrikeOut(completed);
    return font;
}

QFont smallFont(QFont::Weight weight = QFont::Normal)
{
    return TextStyles::plain(10, weight).font();
}

// Up to maxLines lines of text wrapped at width; the last one is cut with an ellipsis when more
// would follow.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // A width below 1 is raised to 1 for the layout, while the elided last line still uses the
        // given width.
        line.setLineWidth(std::max(width, 1.0));
        // Once maxLines - 1 lines are taken, the rest of the text becomes the last line, with runs
        // of spaces and breaks collapsed, then cut to the width; with maxLines 2, line one is the
        // first wrapped line and line two is everything after it, ending in an ellipsis if too
        // long.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        // Earlier lines are trimmed so the space a line broke on is not drawn.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // If the layout made no line at all, one empty line keeps the title one line high.
    if (lines.isEmpty()) {
        lines << QString();
    }
    return lines;
}

} // namespace

std::optional<TaskRowView::DueLabel> TaskRowView::dueLabel(const AppTask& task, const QDateTime& now)
{
    // Completed tasks and tasks with no due date never get a label.
    if (task.isCompleted || !task.dueDate) {
        return std::nullopt;
    }
    // Added to the local wall-clock time: across a change of daylight-saving time the threshold
    // keeps its hour, so it lies 71 or 73 hours ahead.
    const QDateTime threshold = now.toLocalTime().addDays(3);
    // A due time equal to the threshold still gets a label: with now Monday 9:00, a task due
    // Thursday 9:00 is labelled and one due Thursday 9:01 is not.
    if (*task.dueDate > threshold) {
        return std::nullopt;
    }
    // The text is the local month and day, and isPast compares instants, so a task due an hour ago
    // today is already drawn as past.
    return DueLabel{DateText::monthDay(task.dueDate->toLocalTime().date()), *task.dueDate < now};
}

QColor TaskRowView::dueColor(bool isPast)
{
    return Theme::resolve(isPast ? Theme::kDangerText : Theme::kAmberText);
}

TaskRowView::TaskRowView(const AppTask& task, const std::optional<Goal>& goal, OnToggle onToggle,
                         std::function<void()> onTap, QObject* commitContext, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
    , m_goal(goal)
    , m_onToggle(std::move(onToggle))
    , m_onTap(std::move(onTap))
    , m_commitContext(commitContext)
    , m_sequence(new CheckOffSequence(this))
{
    // Hover events and mouse moves without a pressed button reach the widget, which the hover wash
    // and the tag slide need.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(task.title);
    Theme::repaintOnAppearanceChange(this);
    m_pointer.takeClicks();
    connect(&m_pointer, &PointerTracker::clicked, this, &TaskRowView::handleClick);
    // A row built for a task that is already completed draws its checkmark in.
    if (m_task.isCompleted) {
        drawCheckIn();
    }
}

TaskRowView::~TaskRowView() = default;

void TaskRowView::setTask(const AppTask& task, const std::optional<Goal>& goal)
{
    // With an unchanged task and goal, the cached layout and any running check-off are left alone.
    if (task == m_task && goal == m_goal) {
        return;
    }
    // Decided before m_task is replaced: the mark is drawn in only if the row did not already look
    // completed, so a check-off that already showed it does not draw it again.
    const bool markAppears = task.isCompleted && !looksCompleted();
    m_task = task;
    m_goal = goal;
    setAccessibleName(task.title);
    if (markAppears) {
        drawCheckIn();
    }
    // The title, tag, chip or strike-out may all have changed, so the cached layout is dropped
    // either way.
    invalidateLayout();
}

void TaskRowView::setRowOpacity(qreal opacity)
{
    // This is the setter the rowOpacity property animates during the fade.
    m_rowOpacity = opacity;
    update();
}

QRect TaskRowView::checkBoxHitRect() const
{
    const QRectF box = layoutFor(width()).box;
    // The hit area runs from x 0 to the box's right edge, at the box's height and vertical place,
    // so the leading padding toggles too.
    return QRect(0, int(box.top()), kCheckBoxLeading + kCheckBoxSide, kCheckBoxSide);
}

QStringList TaskRowView::titleLines() const
{
    return layoutFor(width()).titleLines;
}

const TaskRowView::Layout& TaskRowView::layoutFor(int width) const
{
    // The due label is worked out from the clock on each call, so a row that crosses the three-day
    // threshold or becomes past gets a new layout without any change in the store.
    std::optional<DueLabel> due = dueLabel(m_task, Clock::now());
    if (!m_layout || m_layoutWidth != width || m_layout->due != due) {
        m_layout = computeLayout(width, due);
        m_layoutWidth = width;
    }
    return *m_layout;
}

void TaskRowView::invalidateLayout()
{
    // Dropping the cache alone is not enough: updateGeometry lets the parent layout ask for the
    // new height.
    m_layout.reset();
    updateGeometry();
    update();
}

TaskRowView::Layout TaskRowView::computeLayout(int width, const std::optional<DueLabel>& due) const
{
    Layout layout;
    const bool open = !m_task.isCompleted;
    const QFontMetricsF small(smallFont());
    // right is the left edge of the free space; each item placed takes its width plus kItemSpacing
    // from it.
    qreal right = width - kDetailsTrailing;

    layout.chevronRect =
        QRectF(right - kTaskRowViewChevronSize, 0, kTaskRowViewChevronSize, kTaskRowViewChevronSize);
    right -= kTaskRowViewChevronSize + kItemSpacing;
    // The chip and the tag appear only on open tasks; dueLabel already gives none for completed
    // ones.
    if (open && m_task.priority) {
        const QFontMetricsF chip(smallFont(QFont::Medium));
        const QSizeF size(chip.horizontalAdvance(PriorityLook::text(*m_task.priority)) + 2 * kChipPaddingX,
                          chip.height() + 2 * kChipPaddingY);
        layout.chipRect = QRectF(QPointF(right - size.width(), 0), size);
        right -= size.width() + kItemSpacing;
    }
    if (open && m_task.projectTag) {
        const qreal tagWidth = small.horizontalAdvance(*m_task.projectTag);
        layout.tagRect = QRectF(right - tagWidth, 0, tagWidth, small.height());
        right -= tagWidth + kItemSpacing;
    }
    layout.due = due;
    if (layout.due) {
        const qreal dueWidth = small.horizontalAdvance(layout.due->text);
        layout.dueRect = QRectF(right - dueWidth, 0, dueWidth, small.height());
        right -= dueWidth + kItemSpacing;
    }
    const qreal titleLeft = kCheckBoxLeading + kCheckBoxSide + kDetailsLeading;
    // Kept at least 1 wide even when the trailing items fill the row.
    const qreal titleWidth = std::max(right - titleLeft, 1.0);
    const QFont title = titleFont(looksCompleted());
    layout.titleLines = wrappedLines(m_task.title, title, titleWidth, kTitleMaxLines);
    const qreal titleHeight = QFontMetricsF(title).lineSpacing() * layout.titleLines.size();

    // The tag and the due label share small.height(), so one entry covers both.
    const qreal content = std::max({qreal(kCheckBoxSide), titleHeight, layout.chipRect.height(),
                                    small.height(), kTaskRowViewChevronSize});
    // Example: a two-line title at a line spacing of 15 gives 30; if that is the tallest part the
    // row is 30 + 2 × 10 = 50 high, with its middle at 25.
    layout.height = int(std::ceil(content)) + 2 * kVerticalPadding;
    const qreal middle = layout.height / 2.0;
    // Centring a rect that was never set keeps its zero size, so the isNull checks in paintEvent
    // still skip it.
    const auto centre = [middle](QRectF& rect) { rect.moveTop(middle - rect.height() / 2); };
    layout.title = QRectF(titleLeft, middle - titleHeight / 2, titleWidth, titleHeight);
    layout.box = QRectF(kCheckBoxLeading, middle - kCheckBoxSide / 2.0, kCheckBoxSide, kCheckBoxSide);
    centre(layout.chevronRect);
    centre(layout.chipRect);
    centre(layout.tagRect);
    centre(layout.dueRect);
    return layout;
}

int TaskRowView::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

QSize TaskRowView::sizeHint() const
{
    // Before the row has a width, 320 is assumed so a height can still be given.
    const int hintWidth = width() > 0 ? width() : 320;
    return QSize(hintWidth, heightForWidth(hintWidth));
}

QSize TaskRowView::minimumSizeHint() const
{
    // The height is taken at the wider of the current width and 120.
    return QSize(120, heightForWidth(std::max(width(), 120)));
}

void TaskRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Layout& layout = layoutFor(width());

    // The tint and the goal bar stay while the content fades.
    const qreal hover = std::clamp(m_pointer.hoverProgress(), 0.0, 1.0);
    if (hover > 0) {
        painter.fillRect(rect(), m_pointer.hoverWash(0.4));
    }
    if (m_goal) {
        painter.fillRect(QRectF(0, 0, kGoalBarWidth, height()), colorFromHex(m_goal->color));
    }
    // The opacity is set only after the wash and goal bar are painted, so those two stay at full
    // strength.
    painter.setOpacity(std::clamp(m_rowOpacity, 0.0, 1.0));

    const bool completedLook = looksCompleted();
    CheckBox::paintRowBox(painter, layout.box, CheckBox::Tint::task(), completedLook, m_checkProgress);

    painter.setFont(titleFont(completedLook));
    painter.setPen(Theme::resolve(completedLook ? Theme::kMutedText : Theme::kSecondaryText));
    const qreal lineHeight = QFontMetricsF(painter.font()).lineSpacing();
    // Each line gets its own rect one line spacing high, stacked down from the top of the title
    // area.
    for (int line = 0; line < layout.titleLines.size(); ++line) {
        painter.drawText(QRectF(layout.title.left(), layout.title.top() + line * lineHeight,
                                layout.title.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, layout.titleLines[line]);
    }

    painter.setFont(smallFont());
    if (layout.due) {
        painter.setPen(dueColor(layout.due->isPast));
        painter.drawText(layout.dueRect, Qt::AlignCenter | Qt::TextSingleLine, layout.due->text);
    }
    if (!layout.tagRect.isNull() && hover > 0) {
        // Hidden until hovered, sliding in from the right; it keeps its place in the line meanwhile.
        painter.save();
        painter.setOpacity(painter.opacity() * hover);
        painter.setPen(Theme::resolve(Theme::kMutedText));
        // The offset is kTagShift × (1 − hover): at a hover of 0.5 the tag sits 4 px right of its
        // place, and at 1 it reaches it.
        painter.drawText(layout.tagRect.translated(kTagShift * (1 - hover), 0),
                         Qt::AlignCenter | Qt::TextSingleLine, *m_task.projectTag);
        painter.restore();
    }
    if (!layout.chipRect.isNull()) {
        const AdaptiveColor color = PriorityLook::color(*m_task.priority);
        // The chip is a rounded fill at 12 % of the priority colour, with text in a colour chosen
        // to read on that wash.
        fillRoundedRect(painter, layout.chipRect, kChipRadius, Theme::resolve(color, 0.12));
        painter.setFont(smallFont(QFont::Medium));
        painter.setPen(textOnWash(Theme::resolve(color)));
        painter.drawText(layout.chipRect, Qt::AlignCenter | Qt::TextSingleLine,
                         PriorityLook::text(*m_task.priority));
    }
    Symbols::paint(painter, layout.chevronRect, QStringLiteral("chevron.right"), kTaskRowViewChevronSize,
                   Theme::resolve(Theme::kMutedText));
}

void TaskRowView::handleClick(const QPoint& position)
{
    // Only the box and its leading padding toggle; every other point of the row opens the task.
    if (checkBoxHitRect().contains(position)) {
        clickCheckBox();
    } else if (m_onTap) {
        m_onTap();
    }
}

void TaskRowView::clickCheckBox()
{
    // A click while a check-off runs is part of it (a double click completes once).
    if (m_sequence->isRunning()) {
        return;
    }
    // Reopening skips the sequence and its result is not checked.
    if (m_task.isCompleted) {
        // Reopening happens at once.
        if (m_onToggle) {
            m_onToggle();
        }
        return;
    }
    // The commit may run after the row is deleted, so it captures a guarded pointer and its own
    // copy of the callback, not this.
    const QPointer<TaskRowView> row(this);
    const OnToggle onToggle = m_onToggle;
    CheckOffSequence::Steps steps;
    steps.showCompleted = [this] { setCheckAnimating(true); };
    steps.fadeOut = [this] {
        Animations::animateProperty(this, "rowOpacity", 0.0, CheckOffSequence::fadeMotion());
    };
    steps.commit = [row, onToggle] {
        const bool stored = onToggle && onToggle();
        // If there is no callback or it reports failure, a row that still exists goes back to its
        // normal look; on success nothing is restored here.
        if (!stored && row) {
            row->restoreNormalLook();
        }
    };
    // The sequence runs under commitContext while that still exists, otherwise under the row
    // itself.
    m_sequence->start(std::move(steps), m_commitContext ? m_commitContext.data() : this);
}

void TaskRowView::setCheckAnimating(bool animating)
{
    // Checked before the flag changes, so the mark is drawn in only when the row turns from
    // open-looking to completed-looking.
    const bool markAppears = animating && !looksCompleted();
    m_checkAnimating = animating;
    if (markAppears) {
        drawCheckIn();
    }
    invalidateLayout();
}

void TaskRowView::restoreNormalLook()
{
    m_checkAnimating = false;
    // Stops a fade still under way and lands at once.
    Animations::animateProperty(this, "rowOpacity", 1.0, Motion{});
    // Also set directly, so the next paint is at full opacity without waiting for an animation
    // step.
    m_rowOpacity = 1;
    // The box matches the look: a full mark for a completed task, none for an open one.
    m_checkProgress = looksCompleted() ? 1 : 0;
    invalidateLayout();
}

void TaskRowView::drawCheckIn()
{
    // The drawing belongs to the row: it stops when the row goes.
    CheckmarkPath::animateIn(this, [this](double progress) {
        // Each animation step stores its progress for paintRowBox in paintEvent and repaints.
        m_checkProgress = progress;
        update();
    });
}

} // namespace lirn
