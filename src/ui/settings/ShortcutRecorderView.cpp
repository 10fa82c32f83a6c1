/*
 * Records a new global shortcut from key events and shows the current one in a chip beside edit,
 * reset and cancel buttons. beginRecording installs an application-wide event filter, suspends the
 * hotkey manager's grab and brings the panel window to the front. eventFilter then sends modifier
 * keys to handleModifierKey, which keeps m_pendingModifiers up to date for the chip, and other
 * keys to handleKeyPress, which validates the combination and offers it to onSave. endRecording
 * removes the filter and resumes the grab. Each state change ends in refresh, which derives the
 * chip text and the visibility of each button and label from m_isRecording, m_hotkey,
 * m_pendingModifiers and m_validationError.
 */
#include "ui/settings/ShortcutRecorderView.h"

#include "shell/GlobalHotkeyManager.h"
#include "shell/ShellPanel.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/IconButton.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

// The modifier flag a modifier key stands for; 0 for the lock keys and every other key.
quint64 flagForModifierKey(int key)
{
    // AltGr maps to the same flag as Alt, and the Super keys to the same flag as Meta, so either
    // key of a pair shows and is stored as one modifier.
    switch (key) {
    case Qt::Key_Shift:
        return GlobalHotkey::kShift;
    case Qt::Key_Control:
        return GlobalHotkey::kControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return GlobalHotkey::kOption;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return GlobalHotkey::kCommand;
    default:
        return 0;
    }
}

bool isModifierKey(int key)
{
    // Lock keys, Hyper and Mode_switch count as modifiers so that pressing one alone is never
    // taken as the shortcut's key. They add no flag, because flagForModifierKey gives 0 for them.
    switch (key) {
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return flagForModifierKey(key) != 0;
    }
}

// Qt's modifiers of a key event in the stored flags (Meta is the Super key on X11).
quint64 flagsFor(Qt::KeyboardModifiers modifiers)
{
    // Alt becomes kOption and Meta becomes kCommand, the same bits flagForModifierKey gives, so
    // held modifiers and the pressed modifier key combine consistently.
    quint64 flags = 0;
    if (modifiers & Qt::ShiftModifier) {
        flags |= GlobalHotkey::kShift;
    }
    if (modifiers & Qt::ControlModifier) {
        flags |= GlobalHotkey::kControl;
    }
    if (modifiers & Qt::AltModifier) {
        flags |= GlobalHotkey::kOption;
    }
    if (modifiers & Qt::MetaModifier) {
        flags |= GlobalHotkey::kCommand;
    }
    return flags;
}

IconButton::Look squareLook()
{
    // The hover colours equal the idle ones, so the 22-pixel square buttons do not change on
    // hover.
    IconButton::Look look;
    look.side = 22;
    look.symbolSize = 11;
    look.cornerRadius = 5;
    look.symbolColor = Theme::kSecondaryText;
    look.hoverSymbolColor = Theme::kSecondaryText;
    look.fill = Theme::kControlFill;
    look.hoverFill = Theme::kControlFill;
    return look;
}

TextStyle captionIn(const AdaptiveColor& color)
{
    return TextStyles::caption().withColor(color);
}

} // namespace

// The shortcut in a rounded chip: grey while idle, green while recording. A click starts recording.
class ShortcutChip : public QWidget
{
public:
    explicit ShortcutChip(ShortcutRecorderView* recorder)
        : QWidget(recorder)
        , m_recorder(recorder)
    {
        setFont(TextStyles::plain(12, QFont::Medium).font());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        Theme::repaintOnAppearanceChange(this);
    }

    void setState(const QString& text, bool recording)
    {
        m_text = text;
        m_recording = recording;
        setAccessibleName(text);
        // A new text changes sizeHint, so the layout must be told before the repaint.
        updateGeometry();
        update();
    }

    const QString& text() const { return m_text; }

    QSize sizeHint() const override
    {
        // Adds 10 pixels of padding on each side and 4 above and below. For example, a 60-pixel
        // text with a 15-pixel line height gives 80 by 23.
        return QSize(fontMetrics().horizontalAdvance(m_text) + 20, fontMetrics().height() + 8);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            // Only the left button starts recording; other buttons are ignored.
            m_recorder->startRecordingFromChip();
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame is inset by half a pixel so the 1-pixel outline falls on pixel centres inside
        // the widget and is not clipped at its edge.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        fillRoundedRect(painter, frame, 6,
                        m_recording ? Theme::resolve(Theme::kDeepGreen, 0.12)
                                    : Theme::resolve(Theme::kControlFill));
        if (m_recording) {
            strokeRoundedRect(painter, frame, 6, QPen(Theme::resolve(Theme::kDeepGreen, 0.5), 1));
        }
        painter.setFont(font());
        painter.setPen(m_recording ? Theme::resolve(Theme::kGreenText) : Theme::resolve(Theme::kPrimaryText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    }

private:
    ShortcutRecorderView* m_recorder;
    QString m_text;
    bool m_recording = false;
};

ShortcutRecorderView::ShortcutRecorderView(const GlobalHotkey& hotkey, SaveHandler onSave,
                                           std::function<void()> onReset, GlobalHotkeyManager* hotkeyManager,
                                           QWidget* parent)
    : QWidget(parent)
    , m_hotkey(hotkey)
    , m_onSave(std::move(onSave))
    , m_onReset(std::move(onReset))
    , m_hotkeyManager(hotkeyManager)
    , m_chip(new ShortcutChip(this))
    , m_cancelButton(new FilledButton(
          tr("Cancel"), FilledButton::Look::plain(TextStyles::plain(12).withColor(Theme::kSecondaryText)),
          this))
    , m_editButton(new IconButton(QStringLiteral("pencil"), tr("Edit shortcut"), squareLook(), this))
    , m_resetButton(new IconButton(QStringLiteral("arrow.counterclockwise"),
                                   tr("Reset to default (%1)").arg(GlobalHotkey().displayText()),
                                   squareLook(), this))
    , m_messageArea(new QWidget(this))
    , m_errorLabel(new StyledLabel(QString(), captionIn(Theme::kDangerText), m_messageArea))
    , m_hintLabel(new StyledLabel(tr("Press a key combination. Escape to cancel."),
                                  captionIn(Theme::kSecondaryText), m_messageArea))
{
    auto* layout = BoxLayouts::column(this, {}, 0);

    auto* mainRow = new QHBoxLayout();
    mainRow->addWidget(new StyledLabel(tr("Shortcut"), TextStyles::body(), this), 1);
    auto* controls = new QHBoxLayout();
    controls->setSpacing(6);
    controls->addWidget(m_chip);
    controls->addWidget(m_cancelButton);
    controls->addWidget(m_editButton);
    controls->addWidget(m_resetButton);
    mainRow->addLayout(controls);
    layout->addLayout(mainRow);

    auto* messages = BoxLayouts::column(m_messageArea, {0, 6, 0, 0}, 2);
    m_errorLabel->setElided(false);
    m_hintLabel->setElided(false);
    messages->addWidget(m_errorLabel);
    messages->addWidget(m_hintLabel);
    layout->addWidget(m_messageArea);

    connect(m_cancelButton, &QAbstractButton::clicked, this, &ShortcutRecorderView::cancelRecording);
    connect(m_editButton, &QAbstractButton::clicked, this, &ShortcutRecorderView::beginRecording);
    // Reset only calls the host. The view changes m_hotkey only when setHotkey is called.
    connect(m_resetButton, &QAbstractButton::clicked, this, [this] {
        if (m_onReset) {
            m_onReset();
        }
    });
    // Sets the first chip text, and hides cancel, the hint and the error until recording starts or
    // an error appears.
    refresh();
}

ShortcutRecorderView::~ShortcutRecorderView()
{
    // Ending a running recording here removes the application-wide filter and resumes the grab,
    // which would otherwise stay suspended after the view is gone.
    if (m_isRecording) {
        endRecording();
    }
}

QString ShortcutRecorderView::displayText(bool isRecording, const GlobalHotkey& hotkey,
                                          quint64 pendingModifiers)
{
    if (!isRecording) {
        return hotkey.displayText();
    }
    const QString symbols = GlobalHotkey::modifierSymbolsForFlags(pendingModifiers);
    // "Ctrl+Alt+…": the key that completes the combination is still to come.
    return symbols.isEmpty() ? tr("Press keys…") : symbols + QStringLiteral("+…");
}

QString ShortcutRecorderView::takenMessage()
{
    return tr("Another application already uses this shortcut");
}

void ShortcutRecorderView::setHotkey(const GlobalHotkey& hotkey)
{
    m_hotkey = hotkey;
    refresh();
}

void ShortcutRecorderView::setValidationError(const std::optional<QString>& message)
{
    m_validationError = message;
    refresh();
}

QString ShortcutRecorderView::chipText() const
{
    return m_chip->text();
}

QWidget* ShortcutRecorderView::chip() const
{
    return m_chip;
}

void ShortcutRecorderView::beginRecording()
{
    // Each recording starts clean: an earlier error, including one set by the host, is dropped,
    // and no modifiers count as held.
    m_isRecording = true;
    m_validationError.reset();
    m_pendingModifiers = 0;
    installMonitor();
    // Suspending the grab lets the current shortcut be pressed and recorded instead of triggering
    // it.
    if (m_hotkeyManager) {
        m_hotkeyManager->suspend();
    }
    // The keys have to reach this window to be recorded.
    if (auto* panel = qobject_cast<ShellPanel*>(window())) {
        panel->makeKey();
    }
    refresh();
}

void ShortcutRecorderView::startRecordingFromChip()
{
    // beginRecording has no guard of its own, so a second call would suspend the grab again.
    if (!m_isRecording) {
        beginRecording();
    }
}

void ShortcutRecorderView::cancelRecording()
{
    // Does nothing when idle, so hideEvent and the Cancel button can call it at any time.
    if (m_isRecording) {
        endRecording();
    }
}

void ShortcutRecorderView::endRecording()
{
    m_isRecording = false;
    m_pendingModifiers = 0;
    // m_validationError is left as it is, so a message shown during recording stays visible
    // afterwards.
    removeMonitor();
    if (m_hotkeyManager) {
        m_hotkeyManager->resume();
    }
    refresh();
}

void ShortcutRecorderView::installMonitor()
{
    if (!m_monitoring) {
        qApp->installEventFilter(this);
        m_monitoring = true;
    }
}

void ShortcutRecorderView::removeMonitor()
{
    // The qApp check covers destruction after the application object is already gone.
    if (m_monitoring && qApp) {
        qApp->removeEventFilter(this);
    }
    m_monitoring = false;
}

bool ShortcutRecorderView::eventFilter(QObject* watched, QEvent* event)
{
    // While idle, the filter lets every event through unchanged.
    if (!m_isRecording) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted and kept: no shortcut of the application fires.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Modifier presses only update the pending set; any other key completes a combination.
        // Both kinds are consumed, so no widget, such as a text field, receives the key.
        if (isModifierKey(key->key())) {
            handleModifierKey(*key, true);
        } else {
            handleKeyPress(*key);
        }
        return true;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Releases are passed on (false), so widgets still see them; only a modifier release
        // updates the pending set.
        if (isModifierKey(key->key())) {
            handleModifierKey(*key, false);
        }
        return false;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void ShortcutRecorderView::handleModifierKey(const QKeyEvent& event, bool pressed)
{
    // X11 reports the modifiers as they were before the key changed them.
    const quint64 flag = flagForModifierKey(event.key());
    const quint64 held = flagsFor(event.modifiers());
    // Example: with Shift held, pressing Control reports only Shift, so pending becomes
    // Shift|Control. Releasing Control reports both, and removing its flag leaves Shift. A lock
    // key has flag 0, so the pending set simply resyncs to the held modifiers.
    m_pendingModifiers = (pressed ? held | flag : held & ~flag) & GlobalHotkey::kModifierMask;
    refresh();
}

void ShortcutRecorderView::handleKeyPress(const QKeyEvent& event)
{
    // The manager turns the Qt event into its own key code and modifiers. Without a manager, or
    // when it gives nothing, the key is ignored, though the filter has still consumed it.
    const auto press = m_hotkeyManager ? m_hotkeyManager->keyPressFor(event) : std::nullopt;
    // Escape is recognised either by Qt's key or by the manager's code, and it cancels even while
    // modifiers are held.
    if (event.key() == Qt::Key_Escape || (press && press->keyCode == kEscapeKeyCode)) {
        endRecording();
        return;
    }
    if (!press) {
        return;
    }
    const quint64 flags = press->modifiers & GlobalHotkey::kModifierMask;
    // A rejected combination keeps recording and shows the message, so the user can try another.
    m_validationError = GlobalHotkey::validationError(press->keyCode, flags);
    if (m_validationError) {
        refresh();
        return;
    }
    // A missing onSave counts as success. A successful save ends recording, but the chip shows the
    // new shortcut only once the host calls setHotkey.
    if (m_onSave && !m_onSave(press->keyCode, flags)) {
        // The previous shortcut is grabbed again; let go of it while recording goes on.
        m_validationError = takenMessage();
        if (m_hotkeyManager) {
            m_hotkeyManager->suspend();
        }
        refresh();
        return;
    }
    endRecording();
}

void ShortcutRecorderView::hideEvent(QHideEvent* event)
{
    // Without this, hiding during recording would leave the application-wide filter swallowing
    // every key and the grab suspended.
    cancelRecording();
    QWidget::hideEvent(event);
}

void ShortcutRecorderView::refresh()
{
    m_chip->setState(displayText(m_isRecording, m_hotkey, m_pendingModifiers), m_isRecording);
    m_cancelButton->setVisible(m_isRecording);
    m_editButton->setVisible(!m_isRecording);
    // Reset is offered only when the shortcut differs from the default.
    m_resetButton->setVisible(!m_isRecording && m_hotkey != GlobalHotkey());
    m_errorLabel->setText(m_validationError.value_or(QString()));
    m_errorLabel->setVisible(m_validationError.has_value());
    m_hintLabel->setVisible(m_isRecording);
    // The message area holds the hint while recording, and an error that is left over once idle.
    m_messageArea->setVisible(m_isRecording || m_validationError.has_value());
}

} // namespace lirn
