/*
 * Shows whether keyboard access for the global shortcut is granted. setGranted swaps the status
 * text and shows either a green mark or a filled button. The button only reveals an explanatory
 * note below the row. The row starts as not granted, and its owner calls setGranted whenever it
 * re-reads the state.
 */
#include "ui/settings/SettingsPermissionsRow.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/settings/SettingsHoverRow.h"
#include "ui/settings/SettingsRowTexts.h"
#include "ui/settings/ShortcutAccessNote.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kDotSide = 7;

// A 7 px green dot and a "Granted" label, 4 px apart; setGranted shows the whole mark only when
// access is granted.
QWidget* makeGrantedMark(QWidget* parent)
{
    auto* mark = new QWidget(parent);
    auto* layout = BoxLayouts::row(mark, {}, 4);
    auto* dot = new RoundedFill(Theme::kGreen, -1, 1.0, mark);
    dot->setFixedSize(kDotSide, kDotSide);
    layout->addWidget(dot, 0, Qt::AlignVCenter);
    layout->addWidget(new StyledLabel(SettingsPermissionsRow::tr("Granted"),
                                      TextStyles::plain(12).withColor(Theme::kSecondaryText), mark));
    return mark;
}

} // namespace

SettingsPermissionsRow::SettingsPermissionsRow(QWidget* parent)
    : QWidget(parent)
    , m_status(new StyledLabel(QString(), SettingsRowTexts::descriptionStyle(), this))
    , m_grantedMark(makeGrantedMark(this))
    , m_openSettings(new FilledButton(
          tr("How it works"),
          FilledButton::Look::filled(TextStyles::plain(11, QFont::DemiBold).withColor(Theme::kWhite),
                                     Theme::kDeepGreen, QMargins(10, 5, 10, 5), 6),
          this))
    , m_note(new StyledLabel(shortcutAccessNote(), SettingsRowTexts::descriptionStyle(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding,
                               SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding);
    layout->setSpacing(6);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    column->addWidget(new StyledLabel(tr("Keyboard access"), SettingsRowTexts::titleStyle(), this));
    // The status is not elided, so the full line can be shown.
    m_status->setElided(false);
    column->addWidget(m_status);
    row->addLayout(column, 1);
    row->addWidget(m_grantedMark, 0, Qt::AlignVCenter);
    row->addWidget(m_openSettings, 0, Qt::AlignVCenter);
    layout->addLayout(row);
    m_note->setElided(false);
    // The note stays hidden until the button is clicked.
    m_note->hide();
    layout->addWidget(m_note);

    connect(m_openSettings, &QAbstractButton::clicked, this,
            &SettingsPermissionsRow::openAccessibilitySettings);
    // A full update at the end puts the text and the visibility of mark, button and note in a
    // consistent starting state.
    setGranted(false);
}

QString SettingsPermissionsRow::statusLine(bool granted)
{
    return granted ? tr("Granted — global shortcut is active")
                   : tr("Required for the global shortcut to work");
}

void SettingsPermissionsRow::setGranted(bool granted)
{
    m_granted = granted;
    m_status->setText(statusLine(granted));
    // Exactly one of the mark and the button is visible after each call.
    m_grantedMark->setVisible(granted);
    m_openSettings->setVisible(!granted);
    // Granting hides an open note. Revoking leaves the note hidden until the button is pressed
    // again.
    if (granted) {
        m_note->hide();
    }
}

QString SettingsPermissionsRow::shownStatus() const
{
    return m_status->fullText();
}

void SettingsPermissionsRow::openAccessibilitySettings()
{
    // Nothing else happens on the click; the note stays open until access is granted.
    m_note->show();
}

} // namespace lirn
