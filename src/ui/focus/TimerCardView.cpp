/*
 * Builds and refreshes the expanded timer card of a running focus session. The constructor stacks
 * a header, a goal banner, a distraction banner, the large time with a PAUSED line, the Pause and
 * Stop controls, and a separator above the task section. Collapse, Pause/Resume and Stop forward
 * to FocusSessionTimerOverlay slots. refresh reads the overlay's FocusSessionStore and resets the
 * title, dot, banners, paused state and time. refreshTime changes only the time text. Both do
 * nothing without a store or a current session.
 */
#include "ui/focus/TimerCardView.h"

#include "stores/FocusSessionStore.h"
#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/IconButton.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/components/WashText.h"
#include "ui/focus/FocusSessionTimerOverlay.h"
#include "ui/focus/FocusViewHelpers.h"
#include "ui/focus/TimerCompactViews.h"
#include "ui/focus/TimerTaskSection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

// The header's 6 px status dot with its glow.
class StatusDot : public QWidget
{
public:
    explicit StatusDot(const TimerCardView* card, QWidget* parent)
        : QWidget(parent)
        , m_card(card)
    {
        // The 14 px box leaves room around the 6 px dot for its glow.
        setFixedSize(14, 14);
        // Clicks pass through the dot to the header behind it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is asked of the card on every paint, so refresh's update() shows the store's
        // latest state.
        paintGlowingDot(painter, QRectF(rect()).center(), 6, m_card->statusDotColor(), 4, 0.7);
    }

private:
    const TimerCardView* m_card;
};

// Pause/Resume and Stop: a symbol and a title in ink on a rounded tint.
FilledButton::Look controlLook(const AdaptiveColor& fill)
{
    FilledButton::Look look =
        FilledButton::Look::filled(TextStyles::plain(11), fill, QMargins(0, 7, 0, 7), 8);
    look.symbolGap = 5;
    look.pressedOpacity = 1;
    // Stretching lets the two controls split the row equally, together with their stretch factor
    // of 1.
    look.stretches = true;
    return look;
}

void showControl(FilledButton* button, const QString& symbol, const QString& title, const AdaptiveColor& fill)
{
    // The look is replaced as well as the content, because Pause and Resume use different tints.
    button->setLook(controlLook(fill));
    button->setContent(symbol, title);
}

} // namespace

// MARK: - Banner

TimerBanner::TimerBanner(QWidget* parent)
    : QWidget(parent)
{
    // Banners are display only; mouse input passes through to the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Fixed, so that the card's height can count it before it is laid out.
    setFixedHeight(TimerCardView::kBannerHeight);
    Theme::repaintOnAppearanceChange(this);
}

// Sets what to draw, makes the banner visible and repaints it. Hiding is left to the caller, as
// refresh does before each check.
void TimerBanner::show(const QString& symbol, const QString& text, const AdaptiveColor& color,
                       QFont::Weight weight)
{
    m_symbol = symbol;
    m_text = text;
    m_color = color;
    m_weight = weight;
    setVisible(true);
    update();
}

QColor TimerBanner::color() const
{
    return Theme::resolve(m_color);
}

QColor TimerBanner::textColor() const
{
    // The text colour is derived from the banner's colour, so it stays readable on the tinted
    // fill.
    return textOnWash(color());
}

void TimerBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(rect()), 6, Theme::resolve(m_color, 0.12));
    const QRectF content = QRectF(rect()).adjusted(8, 5, -8, -5);
    // The 10 px symbol sits at the content's left edge, centred vertically.
    Symbols::paint(painter, QRectF(content.x(), content.center().y() - 5, 10, 10), m_symbol, 10, color());
    const QFont font = TextStyles::plain(11, m_weight).font();
    // Text starts 15 px in, leaving 5 px after the 10 px symbol. Anything too long is elided on
    // the right below.
    const QRectF textBox = content.adjusted(15, 0, 0, 0);
    painter.setFont(font);
    painter.setPen(textColor());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, textBox.width()));
}

// MARK: - Card

TimerCardView::TimerCardView(FocusSessionTimerOverlay* overlay, QWidget* parent)
    : QWidget(parent)
    , m_overlay(overlay)
{
    // The task list's scroll bar lies in the right padding: the list reaches into it by the bar's
    // strip, which it keeps free, so its rows stay as wide as the controls above them.
    constexpr int kPadding = 14;
    constexpr int kStrip = OverlayScrollBar::kWidth;
    // The right margin is kPadding less the scroll bar's strip, so the task list reaches into the
    // strip. The top block adds the strip back, so the controls keep the full 14 px: (14 − strip)
    // + strip = 14.
    auto* column = BoxLayouts::column(this, {kPadding, kPadding, kPadding - kStrip, kPadding}, kSpacing);
    auto* top = BoxLayouts::column(nullptr, {0, 0, kStrip, 0}, kSpacing);
    top->addWidget(buildHeader());
    m_goalBanner = new TimerBanner(this);
    top->addWidget(m_goalBanner);
    m_distractionBanner = new TimerBanner(this);
    top->addWidget(m_distractionBanner);
    top->addWidget(buildStatusBlock());
    top->addWidget(buildControls());
    top->addWidget(new Separator(this));
    column->addLayout(top);
    // Stretch 1 gives the task section all height left below the fixed top block.
    m_tasks = new TimerTaskSection(overlay, this);
    column->addWidget(m_tasks, 1);
    // Runs once all child widgets exist, since refresh writes to each of them.
    refresh();
}

QWidget* TimerCardView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = BoxLayouts::row(header, {}, 6);
    m_statusDot = new StatusDot(this, header);
    row->addWidget(m_statusDot);
    m_title = passiveLabel(QString(), TextStyles::plain(11).withColor(Theme::kTimerTitle), header);
    row->addWidget(m_title, 1);
    m_collapse = new IconButton(
        QStringLiteral("chevron.down"), tr("Collapse"),
        IconButton::Look::bare(16, 10, QFont::DemiBold, Theme::kTimerChevron, Theme::kTimerChevron), header);
    // Collapse goes straight to the overlay; the card keeps no state of its own for it.
    connect(m_collapse, &IconButton::clicked, m_overlay, &FocusSessionTimerOverlay::collapseCard);
    row->addWidget(m_collapse);
    return header;
}

QWidget* TimerCardView::buildStatusBlock()
{
    auto* block = new QWidget(this);
    block->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = BoxLayouts::column(block, {}, kPausedLineSpacing);
    m_time = passiveLabel(QString(), TextStyles::plain(38, QFont::Bold), block);
    column->addWidget(m_time);
    m_paused = new QWidget(block);
    m_paused->setFixedHeight(kPausedLineHeight);
    auto* paused = BoxLayouts::row(m_paused, {}, 4);
    auto* icon = new QLabel(m_paused);
    const auto paintIcon = [icon] {
        icon->setPixmap(Symbols::pixmap(QStringLiteral("pause.circle.fill"), 10,
                                        Theme::resolve(Theme::kOrangeText), QFont::DemiBold, 2.0));
    };
    // Drawn once now in the current appearance's orange.
    paintIcon();
    // A pixmap keeps the colour it was drawn in: drawn again in the other appearance's orange.
    Theme::onAppearanceChange(icon, paintIcon);
    paused->addWidget(icon);
    paused->addWidget(passiveLabel(
        tr("PAUSED"), TextStyles::plain(10, QFont::DemiBold).withColor(Theme::kOrangeText), m_paused));
    paused->addStretch(1);
    column->addWidget(m_paused);
    return block;
}

QWidget* TimerCardView::buildControls()
{
    auto* controls = new QWidget(this);
    auto* row = BoxLayouts::row(controls, {}, 8);
    // Pause starts with no content; refresh chooses Pause or Resume from the session.
    m_pause = new FilledButton(QString(), controlLook(Theme::kAmberTint), controls);
    connect(m_pause, &QAbstractButton::clicked, m_overlay, &FocusSessionTimerOverlay::togglePause);
    row->addWidget(m_pause, 1);
    m_stop = new FilledButton(QString(), controlLook(Theme::kDangerTint), controls);
    // Stop never changes, so its content is set once here.
    m_stop->setContent(QStringLiteral("stop.fill"), tr("Stop"));
    connect(m_stop, &QAbstractButton::clicked, m_overlay, &FocusSessionTimerOverlay::stopSession);
    row->addWidget(m_stop, 1);
    return controls;
}

void TimerCardView::appear(const Motion& motion)
{
    // The effect is off once shown: every tick would render the card offscreen first.
    OpacityFade::apply(this, 0);
    Animations::animateValue(this, QStringLiteral("appear"), 0.0, 1.0, motion,
                             [this](const QVariant& value) { OpacityFade::apply(this, value.toReal()); });
}

QColor TimerCardView::statusDotColor() const
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    if (!store) {
        // Without a store the dot shows green.
        return Theme::resolve(Theme::kGreen);
    }
    return Theme::resolve(
        FocusSessionTimerOverlay::statusColor(store->currentSession(), store->distractionState()));
}

void TimerCardView::refresh()
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    // Without a current session, every widget keeps what it last showed.
    if (!store || !store->currentSession()) {
        return;
    }
    const FocusSession& session = *store->currentSession();
    m_title->setText(session.title);
    m_statusDot->update();

    // Each banner is hidden first and shown again only if its state still applies, so a cleared
    // state makes it vanish.
    m_goalBanner->setVisible(false);
    if (store->habitGoalReached()) {
        m_goalBanner->show(QStringLiteral("star.fill"), tr("Habit goal reached!"), Theme::kGoldText,
                           QFont::DemiBold);
    }
    const DistractionState& distraction = store->distractionState();
    m_distractionBanner->setVisible(false);
    const QString warning = QStringLiteral("exclamationmark.triangle.fill");
    if (distraction.kind == DistractionState::Kind::warning) {
        // For appName "Mail" and secondsRemaining 5, this reads "Mail - close in 5s".
        m_distractionBanner->show(
            warning,
            QStringLiteral("%1 - close in %2s").arg(distraction.appName).arg(distraction.secondsRemaining),
            FocusSessionTimerOverlay::distractionTextColor(distraction), QFont::Medium);
    } else if (distraction.kind == DistractionState::Kind::distracted) {
        m_distractionBanner->show(warning, tr("Distracted by ") + distraction.appName,
                                  FocusSessionTimerOverlay::distractionTextColor(distraction), QFont::Medium);
    }

    // The PAUSED line shows only while paused. The first control swaps between Resume on a green
    // tint and Pause on an amber tint.
    m_paused->setVisible(session.isPaused);
    if (session.isPaused) {
        showControl(m_pause, QStringLiteral("play.fill"), tr("Resume"), Theme::kGreenTint);
    } else {
        showControl(m_pause, QStringLiteral("pause.fill"), tr("Pause"), Theme::kAmberTint);
    }
    // The time text is written last, through the same path refreshTime uses alone.
    refreshTime();
}

void TimerCardView::refreshTime()
{
    const FocusSessionStore* store = m_overlay->focusSessionStore();
    if (store && store->currentSession()) {
        // The session's formattedDuration supplies the text; this method touches nothing else on
        // the card.
        m_time->setText(store->currentSession()->formattedDuration());
    }
}

} // namespace lirn
