/*
 * Edits a minutes setting through a SettingsBinding. syncText writes get() into the field.
 * commit() parses the text with parseMinutes and calls set() only for a valid value that differs
 * from get(). It then shows get() again, so invalid text snaps back. Commits run on Return
 * (submit), on the field's focus loss (event filter), on hide and in the destructor. Each show
 * re-reads the stored value.
 */
#include "ui/settings/SettingsMinutesInputRow.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/settings/SettingsHoverRow.h"
#include "ui/settings/SettingsRowTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>

namespace lirn {

namespace {

constexpr int kFieldWidth = 48;

// Only spaces and tabs are dropped, not other whitespace. An all-blank text becomes empty, which
// the number pattern then rejects.
QString trimmedHorizontally(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && isBlank(text[start])) {
        ++start;
    }
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

} // namespace

SettingsMinutesInputRow::SettingsMinutesInputRow(const QString& label, SettingsBinding<qint64> minutes,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_minutes(std::move(minutes))
    , m_field(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding,
                               SettingsHoverRow::kHorizontalPadding, SettingsHoverRow::kVerticalPadding);
    layout->addWidget(new StyledLabel(label, SettingsRowTexts::titleStyle(), this), 1);

    // The field and its unit on the control grey.
    auto* capsule = new RoundedFill(Theme::kControlFill, 6, 1.0, this);
    auto* capsuleLayout = BoxLayouts::row(capsule, {8, 4, 8, 4}, 4);
    m_field->setAccessibleName(label);
    m_field->setFixedWidth(kFieldWidth);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setFont(SettingsRowTexts::titleStyle().font());
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("background: transparent;"));
    m_field->installEventFilter(this);
    // This runs now and again on each appearance change, so the typed text keeps the title colour
    // of the current theme.
    auto applyTextColor = [this] {
        QPalette colors = m_field->palette();
        colors.setColor(QPalette::Text, Theme::resolve(SettingsRowTexts::titleStyle().color));
        m_field->setPalette(colors);
    };
    applyTextColor();
    Theme::onAppearanceChange(m_field, applyTextColor);
    capsuleLayout->addWidget(m_field);
    capsuleLayout->addWidget(new StyledLabel(tr("min"), SettingsRowTexts::valueStyle(), capsule));
    layout->addWidget(capsule);

    connect(m_field, &QLineEdit::returnPressed, this, &SettingsMinutesInputRow::submit);
    syncText();
}

SettingsMinutesInputRow::~SettingsMinutesInputRow()
{
    // A row taken down while the user was typing keeps what was typed.
    commit();
}

std::optional<qint64> SettingsMinutesInputRow::parseMinutes(const QString& text)
{
    // The pattern is anchored, so the whole trimmed text must be an optional sign followed by
    // digits: "12a", "1.5" and "" all fail here.
    static const QRegularExpression wholeNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    const QString trimmed = trimmedHorizontally(text);
    if (!wholeNumber.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    // The pattern accepts any length of digits, so toLongLong can still fail on a number beyond
    // the 64-bit range. "+0" and "-5" parse but fall below 1.
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok || value < 1) {
        return std::nullopt;
    }
    // Example: " 2000 " trims to "2000", which is capped at 1440; "90" gives 90.
    return std::min(value, kMaximumMinutes);
}

void SettingsMinutesInputRow::syncText()
{
    // Without a getter the field shows 0.
    m_field->setText(QString::number(m_minutes.get ? m_minutes.get() : 0));
}

void SettingsMinutesInputRow::commit()
{
    const std::optional<qint64> value = parseMinutes(m_field->text());
    // Each focus-out commits, so an unchanged value writes nothing. With no getter or setter
    // nothing is stored, but the text still resyncs.
    if (value && m_minutes.get && *value != m_minutes.get() && m_minutes.set) {
        m_minutes.set(*value);
    }
    syncText();
}

void SettingsMinutesInputRow::submit()
{
    commit();
    m_field->clearFocus();
}

bool SettingsMinutesInputRow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the field's own focus-out commits. The event still goes to the base handler, so the
    // field handles it as usual.
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        commit();
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsMinutesInputRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Re-reading after the base handler shows a value changed elsewhere while the row was hidden.
    syncText();
}

void SettingsMinutesInputRow::hideEvent(QHideEvent* event)
{
    // Committing before the base handler stores a value typed just before the settings closed.
    commit();
    QWidget::hideEvent(event);
}

} // namespace lirn
