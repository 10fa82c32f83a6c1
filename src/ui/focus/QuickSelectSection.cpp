/*
 * Shows the saved session-name presets as chips in a flow layout, with a header button that opens
 * or closes a row for adding a name. The chips are built once here and rebuilt from the store's
 * list each time it emits presetsChanged. refresh decides which of the add row, the hint and the
 * chip area show, and whether Add is enabled; it runs after each change of state and on each
 * keystroke in the field.
 */
#include "ui/focus/QuickSelectSection.h"

#include "stores/FocusSessionPresetStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/FlowLayout.h"
#include "ui/focus/QuickSelectButton.h"
#include "ui/focus/StartSheetStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lirn {

namespace {

// The field takes the focus once the opened row is on screen.
constexpr int kFocusDelayMs = 50;

FilledButton::Look addButtonLook()
{
    // Starts from the submit look and keeps its text colour, but in caption size, with tighter
    // padding, a smaller radius and stretching turned off.
    FilledButton::Look look = FilledButton::Look::submit();
    look.style = TextStyles::caption().withColor(look.style.color);
    look.padding = QMargins(10, 3, 10, 3);
    look.cornerRadius = 5;
    look.stretches = false;
    return look;
}

} // namespace

QuickSelectSection::QuickSelectSection(QPointer<FocusSessionPresetStore> store,
                                       std::function<void(const QString&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_store(std::move(store))
    , m_onSelect(std::move(onSelect))
{
    auto* column = BoxLayouts::column(this, {}, 6);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(StartSheetStyle::sectionHeader(tr("Quick Select"), this));
    header->addStretch(1);
    m_toggle = new IconButton(
        QStringLiteral("plus"), tr("Add Preset"),
        IconButton::Look::bare(24, 10, QFont::Medium, Theme::kMutedText, Theme::kSecondaryText), this);
    connect(m_toggle, &IconButton::clicked, this, &QuickSelectSection::togglePresetEntry);
    header->addWidget(m_toggle);
    column->addLayout(header);

    m_addRow = new QWidget(this);
    auto* addRow = BoxLayouts::row(m_addRow, {}, 6);
    m_field = new QLineEdit(m_addRow);
    m_field->setPlaceholderText(tr("Preset name..."));
    StartSheetStyle::styleTextField(m_field, TextStyles::caption());
    m_field->installEventFilter(this);
    addRow->addWidget(m_field, 1);
    m_add = new FilledButton(tr("Add"), addButtonLook(), m_addRow);
    connect(m_add, &QPushButton::clicked, this, &QuickSelectSection::addPreset);
    connect(m_field, &QLineEdit::textChanged, this, &QuickSelectSection::refresh);
    addRow->addWidget(m_add);
    m_addRow->setVisible(false);
    column->addWidget(m_addRow);

    m_hint = new StyledLabel(tr("Add presets to quick-fill the session name."),
                             TextStyles::caption2().withColor(Theme::kMutedText), this);
    column->addWidget(m_hint);

    m_chipArea = new QWidget(this);
    m_flow = new FlowLayout(6, m_chipArea);
    column->addWidget(m_chipArea);

    if (m_store) {
        connect(m_store, &FocusSessionPresetStore::presetsChanged, this, &QuickSelectSection::rebuildChips);
    }
    rebuildChips();
}

QList<QuickSelectButton*> QuickSelectSection::chips() const
{
    // Chips are the chip area's direct children, so a chip that rebuildChips has unparented no
    // longer counts, even before it is deleted.
    return m_chipArea->findChildren<QuickSelectButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void QuickSelectSection::togglePresetEntry()
{
    setAddingPreset(!m_isAddingPreset);
    if (m_isAddingPreset) {
        // The timer's context is the field, so the call is dropped if the field is destroyed
        // first.
        QTimer::singleShot(kFocusDelayMs, m_field,
                           [field = m_field] { field->setFocus(Qt::OtherFocusReason); });
    } else {
        m_field->clearFocus();
    }
}

void QuickSelectSection::addPreset()
{
    const QString name = m_field->text().trimmed();
    // A name of only whitespace counts as empty; like a missing store, it leaves the text and the
    // open row as they are.
    if (name.isEmpty() || !m_store) {
        return;
    }
    m_store->savePreset(name);
    // Clearing the text fires textChanged, so refresh disables Add before the row is closed.
    m_field->clear();
    m_field->clearFocus();
    setAddingPreset(false);
}

bool QuickSelectSection::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the preset field adds the preset and goes no further: it must not start a session.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addPreset();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QuickSelectSection::setAddingPreset(bool adding)
{
    m_isAddingPreset = adding;
    m_toggle->setSymbol(adding ? QStringLiteral("xmark") : QStringLiteral("plus"));
    refresh();
}

void QuickSelectSection::rebuildChips()
{
    // A chip's own cross may have led here: it goes later, out of the layout and the list at once.
    for (QuickSelectButton* chip : chips()) {
        m_flow->removeWidget(chip);
        chip->hide();
        // Unparenting takes the chip out of chips() at once, and deleteLater puts off the delete
        // until control is back in the event loop, after the chip's own click handler has
        // returned.
        chip->setParent(nullptr);
        chip->deleteLater();
    }
    if (m_store) {
        for (const FocusSessionPreset& preset : m_store->presets()) {
            // Name and id are copied into the callbacks, so each chip keeps its own preset. The
            // delete callback holds the store by QPointer and checks it before use.
            const QString name = preset.name;
            const QUuid id = preset.id;
            auto* chip = new QuickSelectButton(
                name, [this, name] { m_onSelect(name); },
                [store = m_store, id] {
                    if (store) {
                        store->deletePreset(id);
                    }
                },
                m_chipArea);
            m_flow->addWidget(chip);
        }
    }
    refresh();
}

void QuickSelectSection::refresh()
{
    // The hint shows only when there are no presets and the row is closed; with no presets and the
    // row open, only the row shows.
    const bool hasPresets = m_store && !m_store->presets().isEmpty();
    m_addRow->setVisible(m_isAddingPreset);
    m_hint->setVisible(!hasPresets && !m_isAddingPreset);
    m_chipArea->setVisible(hasPresets);
    m_add->setEnabled(!m_field->text().trimmed().isEmpty());
}

} // namespace lirn
