/*
 * Paints an open task row and runs its check-off. A click on the box starts a CheckOffSequence
 * with three steps: the tick animates in, the row's opacity fades to zero, and then complete is
 * called. A false answer from complete brings the row back through restore. The title and badge
 * rectangles are worked out again at each paint from fixed insets and the badge text's measured
 * width.
 */
#include "ui/focus/SessionTaskRow.h"

#include "ui/components/Animations.h"
#include "ui/components/CheckBox.h"
#include "ui/components/CheckOffSequence.h"
#include "ui/components/CheckmarkPath.h"
#include "ui/components/PointerTracker.h"
#include "ui/components/PriorityLook.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/components/WashText.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kBoxSide = 13;
constexpr qreal kBoxLeading = 16;
constexpr qreal kTitleLeading = 10;
constexpr qreal kTrailing = 16;
constexpr qreal kBadgeGap = 5;

QFont titleFont()
{
    return TextStyles::plain(12).font();
}

QFont badgeFont()
{
    return TextStyles::plain(10, QFont::Medium).font();
}

} // namespace

SessionTaskRow::SessionTaskRow(const AppTask& task, std::function<bool(const AppTask&)> complete,
                               QObject* commitContext, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
    , m_complete(std::move(complete))
    , m_commitContext(commitContext)
    , m_sequence(new CheckOffSequence(this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(task.title);
    // Only the box is the row's; a click beside it goes on to the overlay.
    m_pointer.takeClicks([this](const QPoint& position) { return checkboxRect().contains(position); });
    connect(&m_pointer, &PointerTracker::clicked, this, &SessionTaskRow::handleCheckTap);
}

void SessionTaskRow::setTask(const AppTask& task)
{
    m_task = task;
    setAccessibleName(task.title);
    update();
}

void SessionTaskRow::setLast(bool isLast)
{
    if (m_isLast != isLast) {
        m_isLast = isLast;
        update();
    }
}

QRect SessionTaskRow::checkboxRect() const
{
    // The padding in front of the box takes clicks too.
    return QRect(0, 0, int(kBoxLeading + kBoxSide), height());
}

void SessionTaskRow::handleCheckTap()
{
    // Clicks are ignored once the tick has started animating.
    if (m_checkAnimating) {
        return;
    }
    // The commit step may run after the row is gone, so it captures a guarded pointer and copies
    // of the task and the callback, not this.
    const QPointer<SessionTaskRow> row(this);
    const AppTask task = m_task;
    auto complete = m_complete;
    CheckOffSequence::Steps steps;
    steps.showCompleted = [this] {
        m_checkAnimating = true;
        update();
        CheckmarkPath::animateIn(this, [this](double progress) {
            m_checkProgress = progress;
            update();
        });
    };
    steps.fadeOut = [this] {
        Animations::animateValue(this, QStringLiteral("fade"), m_rowOpacity, 0.0,
                                 CheckOffSequence::fadeMotion(), [this](const QVariant& value) {
                                     m_rowOpacity = value.toReal();
                                     update();
                                 });
    };
    steps.commit = [row, task, complete] {
        if (!complete(task) && row) {
            row->restore();
        }
    };
    // The sequence runs against the commit context while it is set and alive, and against the row
    // otherwise.
    m_sequence->start(steps, m_commitContext ? m_commitContext.data() : this);
}

void SessionTaskRow::restore()
{
    m_sequence->reset();
    Animations::animateValue(this, QStringLiteral("fade"), 1.0, 1.0, Motion(), [](const QVariant&) {});
    m_checkAnimating = false;
    m_checkProgress = 0;
    m_rowOpacity = 1;
    update();
}

QSize SessionTaskRow::sizeHint() const
{
    return {200, kHeight};
}

QRectF SessionTaskRow::titleRect() const
{
    // The title starts after the box and a 10 px gap: 16 + 13 + 10 = 39.
    const qreal left = kBoxLeading + kBoxSide + kTitleLeading;
    qreal right = width() - kTrailing;
    if (m_task.priority) {
        // The badge is its text's advance plus 10 px, the same measure paintEvent uses; with a 30
        // px advance the title loses 40 + 5 = 45 px.
        const qreal badge =
            QFontMetricsF(badgeFont()).horizontalAdvance(PriorityLook::text(*m_task.priority)) + 10;
        right -= badge + kBadgeGap;
    }
    // The width is clamped to zero on a row too narrow for the box and the badge, so elision never
    // gets a negative width.
    return QRectF(left, 0, std::max(0.0, right - left), height());
}

QString SessionTaskRow::shownTitle() const
{
    return QFontMetricsF(titleFont()).elidedText(m_task.title, Qt::ElideRight, titleRect().width());
}

void SessionTaskRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    // The hover wash lies outside the row's opacity: a hovered row fades to its bare wash.
    if (m_pointer.hoverProgress() > 0) {
        painter.fillRect(bounds, m_pointer.hoverWash(0.4));
    }
    if (!m_isLast) {
        painter.fillRect(QRectF(0, bounds.bottom() - 0.5, bounds.width(), 0.5),
                         Theme::resolve(Theme::kHairline, 0.5));
    }
    // The hairline is drawn before this too, so it stays while the box, the title and the badge
    // fade.
    painter.setOpacity(std::clamp(m_rowOpacity, 0.0, 1.0));

    // Centred vertically: on a 32 px row the box's top is 16 - 6.5 = 9.5.
    const QRectF box(kBoxLeading, bounds.center().y() - kBoxSide / 2, kBoxSide, kBoxSide);
    CheckBox::paintRowBox(painter, box, CheckBox::Tint::task(), m_checkAnimating, m_checkProgress);

    const QRectF title = titleRect();
    painter.setFont(titleFont());
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, shownTitle());

    if (m_task.priority) {
        const QColor color = Theme::resolve(PriorityLook::color(*m_task.priority));
        const QString text = PriorityLook::text(*m_task.priority);
        const QFontMetricsF metrics(badgeFont());
        // The text plus 5 px on each side and 2 px above and below, right-aligned 16 px from the
        // edge.
        const QSizeF size(metrics.horizontalAdvance(text) + 10, metrics.height() + 4);
        const QRectF badge(bounds.right() - kTrailing - size.width(), bounds.center().y() - size.height() / 2,
                           size.width(), size.height());
        QColor tint = color;
        // The fill is the priority colour at 12% alpha; the text colour comes from textOnWash of
        // the same colour.
        tint.setAlphaF(0.12);
        fillRoundedRect(painter, badge, 4, tint);
        painter.setFont(badgeFont());
        painter.setPen(textOnWash(color));
        painter.drawText(badge, Qt::AlignCenter, text);
    }
}

} // namespace lirn
