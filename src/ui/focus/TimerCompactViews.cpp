/*
 * Paints the two collapsed forms of the focus timer, a dot and a pill, with QPainter, reading the
 * overlay's focus session store at paint time rather than keeping copies of its state. Both views
 * let clicks pass through them and use an "appear" animation that drives m_reveal from 0 to 1,
 * which paintEvent turns into scale and opacity. The pill builds a row of PillItems, each with a
 * width and a paint function, centres the whole row, and records where the time text landed so
 * that refreshTime can repaint just that area on a tick. Glows are cached pixmaps keyed by radius,
 * colour, opacity and pixel ratio.
 */
#include "ui/focus/TimerCompactViews.h"

#include "stores/FocusSessionStore.h"
#include "ui/components/Animations.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/FocusSessionTimerOverlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmapCache>
#include <QRadialGradient>

#include <cmath>

namespace lirn {

namespace {

constexpr qreal kTimerCompactViewsSpacing = 7;
// The application name is elided to at most 80 px so that a long name can't push the countdown and
// chevron apart.
constexpr qreal kAppNameWidth = 80;

QFont appNameFont()
{
    return TextStyles::plain(12, QFont::Medium).font();
}

QFont countdownFont()
{
    return TextStyles::plain(12, QFont::Bold).font();
}

QFont timeFont()
{
    return TextStyles::plain(14, QFont::DemiBold).font();
}

QFont celebrationFont()
{
    return TextStyles::plain(13, QFont::DemiBold).font();
}

// One item of the pill's row: its width and how it paints in its box.
struct PillItem
{
    qreal width = 0;
    std::function<void(QPainter&, const QRectF&)> paint;
};

// Measures the text as it will be shown. With a positive maxWidth the text is elided first, so the
// returned width matches the painted string; the default -1 keeps the full text. The lambda
// captures by value, so the item stays valid after this call returns.
PillItem textItem(const QString& text, const QFont& font, const QColor& color, qreal maxWidth = -1)
{
    const QFontMetricsF metrics(font);
    const QString shown = maxWidth > 0 ? metrics.elidedText(text, Qt::ElideRight, maxWidth) : text;
    return {metrics.horizontalAdvance(shown), [=](QPainter& painter, const QRectF& box) {
                painter.setFont(font);
                painter.setPen(color);
                painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
            }};
}

// A symbol's box is as wide as the symbol's size.
PillItem symbolItem(const QString& symbol, qreal size, const QColor& color)
{
    return {size,
            [=](QPainter& painter, const QRectF& box) { Symbols::paint(painter, box, symbol, size, color); }};
}

// The glow as an image, drawn once per colour, size and pixel ratio: a gradient fill at every
// tick would cost more than the rest of the pill.
QPixmap glowImage(qreal radius, const QColor& color, qreal opacity, qreal devicePixelRatio)
{
    // The key holds every input that changes the pixels. The colour's rgba is written as 8 hex
    // digits, so colours that differ only in alpha get different keys.
    const QString key = QStringLiteral("lirn.glow/%1/%2/%3/%4")
                            .arg(radius)
                            .arg(color.rgba(), 8, 16)
                            .arg(opacity)
                            .arg(devicePixelRatio);
    QPixmap glow;
    if (QPixmapCache::find(key, &glow)) {
        return glow;
    }
    // The side is in device pixels, rounded up. For example, radius 10 at ratio 2 gives 40 px, and
    // setDevicePixelRatio makes it paint as 20 logical px.
    const int side = int(std::ceil(2 * radius * devicePixelRatio));
    glow = QPixmap(side, side);
    glow.setDevicePixelRatio(devicePixelRatio);
    glow.fill(Qt::transparent);
    QPainter painter(&glow);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center(radius, radius);
    QRadialGradient gradient(center, radius);
    QColor inner = color;
    // The centre's alpha is the colour's own alpha × opacity × 0.6, so an opaque colour at opacity
    // 0.9 starts at 0.54 and fades to 0 at the rim.
    inner.setAlphaF(color.alphaF() * opacity * 0.6);
    QColor outer = color;
    outer.setAlphaF(0);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(1, outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(center, radius, radius);
    // The painter has to end before the pixmap is cached and handed out.
    painter.end();
    QPixmapCache::insert(key, glow);
    return glow;
}

void paintGlow(QPainter& painter, const QPointF& center, qreal radius, const QColor& color, qreal opacity)
{
    // Uses ratio 1 when the painter has no device. The pixmap's top-left is offset by the radius
    // so that its centre lands on center.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(QPointF(center.x() - radius, center.y() - radius),
                       glowImage(radius, color, opacity, ratio));
}

} // namespace

void paintGlowingDot(QPainter& painter, const QPointF& center, qreal diameter, const QColor& color,
                     qreal glowRadius, qreal glowOpacity)
{
    // The glow reaches glowRadius beyond the dot's edge. For example, diameter 10 and glowRadius 5
    // give a glow of radius 10.
    paintGlow(painter, center, diameter / 2 + glowRadius, color, glowOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(center, diameter / 2, diameter / 2);
}

void paintGlowingSymbol(QPainter& painter, const QPointF& center, const QString& symbol, qreal size,
                        const QColor& color, qreal glowRadius, qreal glowOpacity)
{
    paintGlow(painter, center, size / 2 + glowRadius, color, glowOpacity);
    Symbols::paint(painter, QRectF(center - QPointF(size / 2, size / 2), QSizeF(size, size)), symbol, size,
                   color);
}

// MARK: - Dot

TimerDotView::TimerDotView(FocusSessionTimerOverlay* overlay)
    : QWidget(overlay)
    , m_overlay(overlay)
{
    // Clicks go through to whatever lies under the view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TimerDotView::appear(const Motion& motion)
{
    // Each animation step stores the value and repaints.
    Animations::animateValue(this, QStringLiteral("appear"), 0.0, 1.0, motion, [this](const QVariant& value) {
        m_reveal = value.toReal();
        update();
    });
}

// Picks the colour in this order: green with no store, amber once the habit goal is reached
// (whatever the session's status), and otherwise the overlay's dotColor for the session and
// distraction.
QColor TimerDotView::shownColor() const
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    if (!store) {
        return Theme::resolve(Theme::kGreen);
    }
    if (store->habitGoalReached()) {
        return Theme::resolve(Theme::kAmber);
    }
    return Theme::resolve(
        FocusSessionTimerOverlay::dotColor(store->currentSession(), store->distractionState()));
}

void TimerDotView::paintEvent(QPaintEvent*)
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    if (!store) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center = QRectF(rect()).center();
    // The scale grows from 0.4 at reveal 0 to 1.0 at reveal 1. The opacity is clamped in case the
    // reveal value leaves 0..1.
    const qreal scale = 0.4 + 0.6 * m_reveal;
    painter.setOpacity(std::clamp(m_reveal, 0.0, 1.0));
    // Translating to the centre before scaling makes the mark shrink around the centre, which is
    // why it is painted at the origin {}.
    painter.translate(center);
    painter.scale(scale, scale);
    if (store->habitGoalReached()) {
        paintGlowingSymbol(painter, {}, QStringLiteral("star.fill"), 11, shownColor(), 5, 0.9);
    } else {
        paintGlowingDot(painter, {}, 10, shownColor(), 5, 0.9);
    }
}

// MARK: - Pill

TimerPillView::TimerPillView(FocusSessionTimerOverlay* overlay)
    : QWidget(overlay)
    , m_overlay(overlay)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TimerPillView::appear(const Motion& motion)
{
    Animations::animateValue(this, QStringLiteral("appear"), 0.0, 1.0, motion, [this](const QVariant& value) {
        m_reveal = value.toReal();
        update();
    });
}

// Starts a cross-fade only when the flag flips. It starts from the current m_celebration, so a
// flip in the middle of a fade turns back from where it is. The full update still runs, because
// the session or distraction may have changed.
void TimerPillView::refresh()
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    const bool celebrating = store && store->showHabitGoalCelebration();
    if (celebrating != m_celebrating) {
        m_celebrating = celebrating;
        Animations::animateValue(this, QStringLiteral("celebration"), m_celebration, celebrating ? 1.0 : 0.0,
                                 Motion::withCurve(Motion::Curve::easeInOut, 0.3),
                                 [this](const QVariant& value) {
                                     m_celebration = value.toReal();
                                     update();
                                 });
    }
    update();
}

void TimerPillView::refreshTime()
{
    // Only the time changes with a tick and the rest of the pill stays as painted, unless the time
    // grows a digit group and moves the row.
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    // Gives -1 when there is no session, a value no real text length can have.
    const qsizetype length =
        store && store->currentSession() ? store->currentSession()->formattedDuration().size() : -1;
    // Repaints everything when no time box is recorded (before the first paint, or after a layout
    // without the time) or when the text length changed, for example from 5 to 7 characters.
    // Otherwise only the recorded box is repainted.
    if (m_timeRect.isEmpty() || length != m_timeLength) {
        update();
    } else {
        update(m_timeRect);
    }
}

// Amber for a reached goal comes before statusColor; with no store the colour is green.
QColor TimerPillView::statusMarkColor() const
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    if (store && store->habitGoalReached()) {
        return Theme::resolve(Theme::kAmber);
    }
    return Theme::resolve(
        store ? FocusSessionTimerOverlay::statusColor(store->currentSession(), store->distractionState())
              : Theme::kGreen);
}

// Gives the same texts paintEvent draws, before elision. A warning gives the name and "Ns",
// distracted gives the name only, and clear gives the time, or "Goal reached!" from the moment the
// celebration flag flips.
QStringList TimerPillView::shownTexts() const
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    if (!store || !store->currentSession()) {
        return {};
    }
    const DistractionState& distraction = store->distractionState();
    switch (distraction.kind) {
    case DistractionState::Kind::warning:
        return {distraction.appName, tr("%1s").arg(distraction.secondsRemaining)};
    case DistractionState::Kind::distracted:
        return {distraction.appName};
    case DistractionState::Kind::clear:
        break;
    }
    return {m_celebrating ? tr("Goal reached!") : store->currentSession()->formattedDuration()};
}

void TimerPillView::paintEvent(QPaintEvent*)
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    if (!store || !store->currentSession()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    painter.setOpacity(std::clamp(m_reveal, 0.0, 1.0));
    // The pill grows from 0.7 to 1 as it fades in. It scales about the centre of its bounds by
    // translating there, scaling, and translating back.
    const qreal scale = 0.7 + 0.3 * m_reveal;
    painter.translate(bounds.center());
    painter.scale(scale, scale);
    painter.translate(-bounds.center());

    const DistractionState& distraction = store->distractionState();
    const bool goalReached = store->habitGoalReached();
    const QColor markColor = statusMarkColor();
    QList<PillItem> items;
    // The status mark comes first: 9 px wide for the star, 7 px for the dot. The [&] capture is
    // safe because the lambda only runs inside this paintEvent.
    items.append({goalReached ? 9.0 : 7.0, [&](QPainter& p, const QRectF& box) {
                      if (goalReached) {
                          paintGlowingSymbol(p, box.center(), QStringLiteral("star.fill"), 9, markColor, 4,
                                             0.8);
                      } else {
                          paintGlowingDot(p, box.center(), 7, markColor, 4, 0.9);
                      }
                  }});
    const QColor textColor = Theme::resolve(FocusSessionTimerOverlay::distractionTextColor(distraction));
    switch (distraction.kind) {
    case DistractionState::Kind::warning:
        items.append(textItem(distraction.appName, appNameFont(), textColor, kAppNameWidth));
        items.append(textItem(tr("%1s").arg(distraction.secondsRemaining), countdownFont(), textColor));
        break;
    case DistractionState::Kind::distracted:
        items.append(symbolItem(QStringLiteral("exclamationmark.triangle.fill"), 11, textColor));
        items.append(textItem(distraction.appName, appNameFont(), textColor, kAppNameWidth));
        break;
    case DistractionState::Kind::clear: {
        // The time and the celebration share one place and cross-fade.
        QColor timeColor = Theme::resolve(Theme::kPrimaryText, 1 - m_celebration);
        QColor goalColor = Theme::resolve(Theme::kGoldText, m_celebration);
        const QString timeText = store->currentSession()->formattedDuration();
        m_timeLength = timeText.size();
        const PillItem time = textItem(timeText, timeFont(), timeColor);
        const PillItem goal = textItem(tr("Goal reached!"), celebrationFont(), goalColor);
        // The width moves between the two text widths so that the row glides. For example, time 50
        // px, goal 90 px and celebration 0.5 give 70 px. Each text is centred in the box and
        // painted only while its share of the fade is above zero.
        const qreal width = time.width + (goal.width - time.width) * m_celebration;
        const qreal celebration = m_celebration;
        items.append({width, [time, goal, celebration](QPainter& p, const QRectF& box) {
                          if (celebration < 1) {
                              time.paint(p, QRectF(box.center().x() - time.width / 2, box.y(), time.width,
                                                   box.height()));
                          }
                          if (celebration > 0) {
                              goal.paint(p, QRectF(box.center().x() - goal.width / 2, box.y(), goal.width,
                                                   box.height()));
                          }
                      }});
        break;
    }
    }
    // The chevron is always the last item.
    items.append(symbolItem(QStringLiteral("chevron.up"), 9, Theme::resolve(Theme::kTimerChevron)));

    // The total is the item widths plus 7 px per gap; four items have three gaps, adding 21 px.
    // The row then starts at centre − total/2.
    qreal total = kTimerCompactViewsSpacing * (items.size() - 1);
    for (const PillItem& item : items) {
        total += item.width;
    }
    qreal x = bounds.center().x() - total / 2;
    // Cleared here so that a layout without the time leaves it empty, which makes the next
    // refreshTime repaint everything.
    m_timeRect = QRect();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QRectF box(x, bounds.y(), items[i].width, bounds.height());
        items[i].paint(painter, box);
        // The time is the second item; a wider time moves the chevron, so it is repainted too.
        if (distraction.kind == DistractionState::Kind::clear && i == 1) {
            // Maps the box through the scale into widget pixels. It widens the box 2 px to the
            // left and 24 px to the right, which covers the 7 px gap and the 9 px chevron, and
            // trims 8 px from the top and the bottom.
            m_timeRect = painter.transform().mapRect(box).toAlignedRect().adjusted(-2, 8, 24, -8);
        }
        x += items[i].width + kTimerCompactViewsSpacing;
    }
}

} // namespace lirn
