/*
 * Shows the cloud sync row: a "Cloud Sync" title over a last-synced line, and a button that starts
 * a sync or shows a spinner while one runs. The row connects four SyncStore change signals to
 * refresh, which rereads lastSyncAt and isSyncing and passes them to the label and to SyncButton.
 * A click goes to syncNow, which runs the store's sync action. A null store is handled throughout:
 * the row then reads "Never synced", and its idle button does nothing.
 */
#include "ui/settings/SyncStatusSettingsRow.h"

#include "core/Clock.h"
#include "sync/SyncStore.h"
#include "ui/components/Animations.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"
#include "ui/settings/RelativeTimeText.h"
#include "ui/settings/SettingsHoverRow.h"
#include "ui/settings/SettingsRowTexts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kSpinnerSide = 12;
// With 8 spokes at 80 ms per step, the fade pattern goes round once every 640 ms.
constexpr int kSpinnerStepMs = 80;
constexpr int kSpinnerSpokes = 8;
constexpr qreal kSyncingInkOpacity = 0.8;

} // namespace

// The sync button: the circling arrows and "Sync Now", or a small spinner and "Syncing…", on the
// control grey.
class SyncButton : public QAbstractButton
{
public:
    explicit SyncButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFont(SettingsRowTexts::valueStyle().font());
        m_spin.setInterval(kSpinnerStepMs);
        connect(&m_spin, &QTimer::timeout, this, [this] {
            // Each tick moves the brightest spoke on by one position, wrapping at kSpinnerSpokes.
            m_spinStep = (m_spinStep + 1) % kSpinnerSpokes;
            update();
        });
        Theme::repaintOnAppearanceChange(this);
    }

    void setSyncing(bool syncing)
    {
        m_syncing = syncing;
        setText(syncing ? tr("Syncing…") : tr("Sync Now"));
        // Disabled while syncing so a second click cannot start another sync; paintEvent dims the
        // ink based on isEnabled.
        setEnabled(!syncing);
        // Tests run without animations, so the spinner stands still there.
        if (syncing && Animations::durationScale() > 0) {
            m_spin.start();
        } else {
            m_spin.stop();
        }
        updateGeometry();
        update();
    }

    bool isSyncing() const { return m_syncing; }

    QSize sizeHint() const override
    {
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // 10 pixels of left padding, a 12-pixel icon, a 4-pixel gap, the text and 10 pixels of
        // right padding. The height is the taller of icon and line, plus 5 above and below. For
        // example, a 50-pixel text gives a width of 86.
        return QSize(10 + kSpinnerSide + 4 + textWidth + 10,
                     5 + std::max(kSpinnerSide, fontMetrics().height()) + 5);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        fillRoundedRect(painter, QRectF(rect()), 6, Theme::resolve(Theme::kControlFill));
        // Dimmed while syncing, but no further than still reads 3:1 on the control grey.
        const QColor ink = Theme::resolve(Theme::kSecondaryText, isEnabled() ? 1.0 : kSyncingInkOpacity);
        // The icon square sits 10 pixels in and is centred vertically, matching sizeHint; the text
        // starts 4 pixels after it.
        const QRectF icon(10, (height() - kSpinnerSide) / 2.0, kSpinnerSide, kSpinnerSide);
        if (m_syncing) {
            paintSpinner(painter, icon, ink);
        } else {
            Symbols::paint(painter, icon, QStringLiteral("arrow.triangle.2.circlepath"), 11, ink);
        }
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(QRectF(icon.right() + 4, 0, width() - icon.right() - 4, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    // Eight spokes fading round the circle, scaled to 0.6 of the frame.
    void paintSpinner(QPainter& painter, const QRectF& frame, const QColor& ink)
    {
        // For the 12-pixel frame the radius is 3.6, so each spoke runs from about 1.6 to 3.6
        // pixels out from the centre.
        const qreal radius = frame.width() * 0.6 / 2;
        painter.save();
        painter.translate(frame.center());
        for (int spoke = 0; spoke < kSpinnerSpokes; ++spoke) {
            QColor color = ink;
            // Alpha ramps from 0.25 to 1.0 of the ink's own: at step 0, spoke 0 gets 0.25 and
            // spoke 7 gets full; each step shifts the ramp by one spoke. Multiplying by ink.alphaF
            // keeps the dimming used while syncing.
            color.setAlphaF(ink.alphaF() *
                            (0.25 + 0.75 * ((spoke + m_spinStep) % kSpinnerSpokes) / (kSpinnerSpokes - 1.0)));
            painter.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius));
            // The rotations add up from spoke to spoke; restore undoes them together with the
            // translate.
            painter.rotate(360.0 / kSpinnerSpokes);
        }
        painter.restore();
    }

    bool m_syncing = false;
    int m_spinStep = 0;
    QTimer m_spin;
};

SyncStatusSettingsRow::SyncStatusSettingsRow(SyncStore* syncStore, QWidget* parent)
    : QWidget(parent)
    , m_syncStore(syncStore)
    , m_lastSynced(new StyledLabel(QString(), SettingsRowTexts::descriptionStyle(), this))
    , m_button(new SyncButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding,
                               SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    column->addWidget(new StyledLabel(tr("Cloud Sync"), SettingsRowTexts::titleStyle(), this));
    column->addWidget(m_lastSynced);
    layout->addLayout(column, 1);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);

    connect(m_button, &QAbstractButton::clicked, this, &SyncStatusSettingsRow::syncNow);
    if (m_syncStore) {
        connect(m_syncStore, &SyncStore::isSyncingChanged, this, &SyncStatusSettingsRow::refresh);
        connect(m_syncStore, &SyncStore::lastSyncAtChanged, this, &SyncStatusSettingsRow::refresh);
        connect(m_syncStore, &SyncStore::isEnabledChanged, this, &SyncStatusSettingsRow::refresh);
        connect(m_syncStore, &SyncStore::syncActionChanged, this, &SyncStatusSettingsRow::refresh);
    }
    refresh();
}

QString SyncStatusSettingsRow::lastSyncedText(const std::optional<QDateTime>& lastSyncAt,
                                              const QDateTime& now)
{
    // A missing timestamp, including the null-store case from refresh, reads "Never synced".
    if (!lastSyncAt) {
        return tr("Never synced");
    }
    return tr("Last synced ") + RelativeTimeText::ago(*lastSyncAt, now);
}

QString SyncStatusSettingsRow::shownLastSyncedText() const
{
    return m_lastSynced->fullText();
}

QAbstractButton* SyncStatusSettingsRow::syncButton() const
{
    return m_button;
}

void SyncStatusSettingsRow::syncNow()
{
    // Runs only when a store exists, sync is enabled and an action is set; otherwise the click
    // does nothing, since the button stays enabled whenever no sync runs.
    if (m_syncStore && m_syncStore->isEnabled() && m_syncStore->syncAction()) {
        m_syncStore->syncAction()();
    }
}

void SyncStatusSettingsRow::refresh()
{
    // The relative time is computed against Clock::now() at each refresh and no timer advances it,
    // so it changes only when one of the store's signals fires.
    const std::optional<QDateTime> last = m_syncStore ? m_syncStore->lastSyncAt() : std::nullopt;
    m_lastSynced->setText(lastSyncedText(last, Clock::now()));
    m_button->setSyncing(m_syncStore && m_syncStore->isSyncing());
}

} // namespace lirn
