#include "ui/dashboard/FocusControlsView.h"

#include "core/Settings.h"
#include "model/FocusSession.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/Fonts.h"
#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kCornerRadius = 8;
constexpr int kVerticalPadding = 10;
constexpr int kSymbolSpacing = 6;
constexpr AdaptiveColor kWhite{{1, 1, 1, 1}, {1, 1, 1, 1}};

QFont labelFont()
{
    return Fonts::font(13, QFont::DemiBold);
}

bool showTimerOverlay()
{
    return Settings::instance().boolValue(QString::fromLatin1(FocusControlsView::kShowTimerOverlayKey), true);
}

} // namespace

FocusControlButton::FocusControlButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

void FocusControlButton::setLook(const QString& text, const Look& look)
{
    setText(text);
    setAccessibleName(text);
    m_look = look;
    update();
}

QSize FocusControlButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    return QSize(int(m_look.symbolSize) + kSymbolSpacing + metrics.horizontalAdvance(text()) + 16,
                 metrics.height() + 2 * kVerticalPadding);
}

void FocusControlButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, Theme::resolve(m_look.background));

    const QColor foreground = Theme::resolve(m_look.foreground);
    const QFontMetrics metrics(labelFont());
    const int textWidth = metrics.horizontalAdvance(text());
    const qreal contentWidth = m_look.symbolSize + kSymbolSpacing + textWidth;
    const qreal left = (width() - contentWidth) / 2;
    Symbols::paint(painter, QRectF(left, 0, m_look.symbolSize, height()), m_look.symbol, m_look.symbolSize,
                   foreground);
    painter.setFont(labelFont());
    painter.setPen(foreground);
    painter.drawText(QRectF(left + m_look.symbolSize + kSymbolSpacing, 0, textWidth + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

FocusControlsView::State FocusControlsView::stateFor(const std::optional<FocusSession>& current,
                                                     bool showTimerOverlay)
{
    if (!current) {
        return State::start;
    }
    if (showTimerOverlay) {
        return State::sessionInProgress;
    }
    return current->isPaused ? State::paused : State::running;
}

FocusControlsView::FocusControlsView(const ViewContext& context, std::function<void()> onStart,
                                     QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_start(new FocusControlButton(this))
    , m_row(new QWidget(this))
    , m_pauseResume(new FocusControlButton(m_row))
    , m_stop(new FocusControlButton(m_row))
{
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_pauseResume, 1);
    row->addWidget(m_stop, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_start);
    layout->addWidget(m_row);

    m_stop->setLook(tr("Stop"), {QStringLiteral("stop.fill"), 11, Theme::kDangerRed, Theme::kDangerTint});
    connect(m_start, &QAbstractButton::clicked, this, std::move(onStart));
    connect(m_pauseResume, &QAbstractButton::clicked, this, &FocusControlsView::pauseOrResume);
    connect(m_stop, &QAbstractButton::clicked, this, [this] {
        if (m_context.focusSessionStore) {
            m_context.focusSessionStore->stopSession();
        }
    });
    if (m_context.focusSessionStore) {
        connect(m_context.focusSessionStore, &FocusSessionStore::currentSessionChanged, this,
                &FocusControlsView::refresh);
    }
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(kShowTimerOverlayKey)) {
            refresh();
        }
    });
    refresh();
}

void FocusControlsView::refresh()
{
    static const std::optional<FocusSession> none;
    const std::optional<FocusSession>& current =
        m_context.focusSessionStore ? m_context.focusSessionStore->currentSession() : none;
    m_state = stateFor(current, showTimerOverlay());
    const bool row = m_state == State::running || m_state == State::paused;
    m_start->setVisible(!row);
    m_row->setVisible(row);
    switch (m_state) {
    case State::start:
        m_start->setLook(tr("Start Focus Session"),
                         {QStringLiteral("play.fill"), 12, kWhite, Theme::kDeepGreen});
        m_start->setEnabled(true);
        break;
    case State::sessionInProgress:
        m_start->setLook(tr("Session in Progress"),
                         {QStringLiteral("timer"), 12, Theme::kSecondaryText, Theme::kControlFill});
        m_start->setEnabled(false);
        break;
    case State::running:
        m_pauseResume->setLook(tr("Pause"),
                               {QStringLiteral("pause.fill"), 11, Theme::kPrimaryText, Theme::kControlFill});
        break;
    case State::paused:
        m_pauseResume->setLook(tr("Resume"), {QStringLiteral("play.fill"), 11, kWhite, Theme::kDeepGreen});
        break;
    }
}

void FocusControlsView::pauseOrResume()
{
    FocusSessionStore* store = m_context.focusSessionStore;
    if (!store) {
        return;
    }
    // Acts on what the button shows.
    if (m_state == State::paused) {
        store->resumeSession();
    } else {
        store->pauseSession();
    }
}

} // namespace lirn
