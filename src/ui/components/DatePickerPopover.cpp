#include "ui/components/DatePickerPopover.h"

#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DatePickerDayCell.h"
#include "ui/components/DateText.h"
#include "ui/components/FieldStyle.h"
#include "ui/components/FilledButton.h"
#include "ui/components/GreenSwitchToggle.h"
#include "ui/components/IconButton.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QGridLayout>
#include <QLineEdit>

namespace lirn {

namespace {

const Spring kSwitchSpring{0.2, 0.75};

IconButton* datePickerPopoverChevronButton(const QString& symbol, const QString& toolTip, QWidget* parent)
{
    return new IconButton(
        symbol, toolTip,
        IconButton::Look::bare(26, 10, QFont::DemiBold, Theme::kSecondaryText, Theme::kSecondaryText),
        parent);
}

} // namespace

DatePickerPopover::DatePickerPopover(DatePickerState::Read read, DatePickerState::Write write, bool showTime,
                                     std::function<void()> dismiss, QWidget* parent)
    : AnchoredPopup(parent)
    , m_state(read, std::move(write), showTime)
    , m_read(std::move(read))
    , m_dismiss(std::move(dismiss))
{
    auto* layout = BoxLayouts::column(this, {}, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildHeader());
    layout->addWidget(buildWeekdayRow());
    m_grid = new QWidget(this);
    // The popup takes its size from its content, fixed at this width.
    m_grid->setFixedWidth(kWidth);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(8, 0, 8, showTime ? 8 : 12);
    m_gridLayout->setSpacing(2);
    for (int column = 0; column < 7; ++column) {
        m_gridLayout->setColumnStretch(column, 1);
    }
    layout->addWidget(m_grid);
    if (showTime) {
        auto* divider = new Separator(this);
        divider->setOpacity(0.5);
        layout->addWidget(divider);
        layout->addWidget(buildTimeSection());
        setTimeReveal(m_state.timeEnabled() ? 1 : 0);
    }
    refresh();
}

QWidget* DatePickerPopover::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(10, 12, 10, 6);
    m_previous = datePickerPopoverChevronButton(QStringLiteral("chevron.left"), tr("Previous month"), header);
    m_next = datePickerPopoverChevronButton(QStringLiteral("chevron.right"), tr("Next month"), header);
    m_monthTitle = new StyledLabel(QString(), TextStyles::plain(12, QFont::DemiBold), header);
    m_monthTitle->setAlignment(Qt::AlignCenter);
    row->addWidget(m_previous);
    row->addStretch();
    row->addWidget(m_monthTitle);
    row->addStretch();
    row->addWidget(m_next);
    connect(m_previous, &QAbstractButton::clicked, this, [this] {
        m_state.changeMonth(-1);
        refresh();
    });
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        m_state.changeMonth(1);
        refresh();
    });
    return header;
}

QWidget* DatePickerPopover::buildWeekdayRow()
{
    auto* weekdays = new QWidget(this);
    auto* row = BoxLayouts::row(weekdays, {8, 0, 8, 4}, 0);
    // Sunday first and in these letters whatever the locale, as the grid below is laid out.
    const TextStyle style = TextStyles::plain(9, QFont::Medium).withColor(Theme::kMutedText);
    for (const char* letter : {"S", "M", "T", "W", "T", "F", "S"}) {
        auto* label = new StyledLabel(QString::fromLatin1(letter), style, weekdays);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label, 1);
    }
    return weekdays;
}

QWidget* DatePickerPopover::buildTimeSection()
{
    auto* section = new QWidget(this);
    auto* column = BoxLayouts::column(section, {}, 0);
    auto* switchRow = new QWidget(section);
    auto* switchLayout = new QHBoxLayout(switchRow);
    switchLayout->setContentsMargins(12, 8, 12, 8);
    m_switch = new GreenSwitchToggle(tr("Set time"), switchRow);
    m_switch->setChecked(m_state.timeEnabled());
    m_switch->setKnobProgress(m_state.timeEnabled() ? 1 : 0);
    switchLayout->addWidget(m_switch);
    column->addWidget(switchRow);
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        m_state.setTimeEnabled(on);
        Animations::animateProperty(this, "timeReveal", on ? 1.0 : 0.0, Motion::withSpring(kSwitchSpring));
        refresh();
    });

    m_timeArea = new QWidget(section);
    m_timeContent = new QWidget(m_timeArea);
    auto* content = BoxLayouts::column(m_timeContent, {}, 0);
    auto* divider = new Separator(m_timeContent);
    divider->setOpacity(0.4);
    content->addWidget(divider);
    content->addWidget(buildTimeRow());
    m_timeContent->setFixedWidth(kWidth);
    m_timeContent->adjustSize();
    column->addWidget(m_timeArea);
    return section;
}

QWidget* DatePickerPopover::buildTimeRow()
{
    auto* timeRow = new QWidget(m_timeContent);
    auto* row = BoxLayouts::row(timeRow, {0, 8, 0, 8}, 6);
    m_hourField = buildTimeField(QStringLiteral("12"));
    m_minuteField = buildTimeField(QStringLiteral("00"));
    auto* colon = new StyledLabel(
        QStringLiteral(":"), TextStyles::plain(14, QFont::DemiBold).withColor(Theme::kMutedText), timeRow);
    m_amPm = new FilledButton(QString(),
                              FilledButton::Look{.style = TextStyles::plain(11, QFont::DemiBold),
                                                 .fill = Theme::kTileFill,
                                                 .padding = {},
                                                 .cornerRadius = 5,
                                                 .stretches = false},
                              timeRow);
    m_amPm->setFixedSize(34, 26);
    row->addStretch();
    row->addWidget(m_hourField);
    row->addWidget(colon);
    row->addWidget(m_minuteField);
    row->addWidget(m_amPm);
    row->addStretch();

    connect(m_hourField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setHourText(text); });
    connect(m_hourField, &QLineEdit::returnPressed, this, [this] {
        m_state.commitHourText(m_hourField->text());
        refresh();
    });
    connect(m_minuteField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.setMinuteText(text); });
    connect(m_minuteField, &QLineEdit::returnPressed, this, [this] {
        m_state.commitMinuteText(m_minuteField->text());
        refresh();
    });
    connect(m_amPm, &QAbstractButton::clicked, this, [this] {
        m_state.toggleAMPM();
        refresh();
    });
    return timeRow;
}

QLineEdit* DatePickerPopover::buildTimeField(const QString& placeholder)
{
    auto* field = new QLineEdit(m_timeContent);
    field->setPlaceholderText(placeholder);
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    field->setFont(TextStyles::plain(15, QFont::Medium).font());
    // 32 for the digits and 4 either side.
    field->setFixedWidth(40);
    field->setFixedHeight(field->fontMetrics().height() + 6);
    field->setAccessibleName(placeholder == QLatin1String("12") ? tr("Hour") : tr("Minute"));
    styleTimeField(field);
    Theme::onAppearanceChange(field, [this, field] { styleTimeField(field); });
    FieldStyle::keepMutedPlaceholder(field);
    return field;
}

void DatePickerPopover::styleTimeField(QLineEdit* field)
{
    field->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; border: none; "
                                        "border-radius: 5px; padding: 3px 4px; }")
                             .arg(Theme::cssColor(Theme::resolve(Theme::kControlFill)),
                                  Theme::cssColor(Theme::resolve(Theme::kPrimaryText))));
}

void DatePickerPopover::setTimeReveal(qreal reveal)
{
    m_timeReveal = reveal;
    if (!m_timeArea) {
        return;
    }
    const qreal shown = std::clamp(reveal, 0.0, 1.0);
    const int fullHeight = m_timeContent->sizeHint().height();
    m_timeArea->setFixedHeight(int(std::lround(fullHeight * shown)));
    m_timeArea->setVisible(shown > 0);
    // Comes in from the top edge as it fades in.
    m_timeContent->setGeometry(0, int(std::lround(-(1 - shown) * fullHeight)), kWidth, fullHeight);
    OpacityFade::apply(m_timeContent, shown);
}

QList<DatePickerDayCell*> DatePickerPopover::dayCells() const
{
    return m_grid->findChildren<DatePickerDayCell*>(QString(), Qt::FindDirectChildrenOnly);
}

void DatePickerPopover::refresh()
{
    m_monthTitle->setText(DateText::monthYear(m_state.displayedMonth()));
    rebuildGrid();
    refreshTime();
}

void DatePickerPopover::rebuildGrid()
{
    qDeleteAll(dayCells());
    const std::optional<QDateTime> selected = m_read();
    const QList<CalendarEntry> entries = m_state.calendarEntries();
    for (int index = 0; index < entries.size(); ++index) {
        auto* cell = new DatePickerDayCell(entries[index], selected, m_grid);
        const CalendarEntry entry = entries[index];
        connect(cell, &QAbstractButton::clicked, this, [this, entry] { selectDay(entry); });
        m_gridLayout->addWidget(cell, index / 7, index % 7);
    }
}

void DatePickerPopover::refreshTime()
{
    if (!m_switch) {
        return;
    }
    if (m_switch->isChecked() != m_state.timeEnabled()) {
        m_switch->setChecked(m_state.timeEnabled());
    }
    if (m_hourField->text() != m_state.hourText()) {
        m_hourField->setText(m_state.hourText());
    }
    if (m_minuteField->text() != m_state.minuteText()) {
        m_minuteField->setText(m_state.minuteText());
    }
    m_amPm->setContent(QString(), m_state.isAM() ? tr("AM") : tr("PM"));
}

void DatePickerPopover::selectDay(const CalendarEntry& entry)
{
    const bool closes = m_state.selectDay(entry);
    if (closes) {
        m_dismiss();
        return;
    }
    refresh();
}

void DatePickerPopover::showBelow(const QWidget* anchor)
{
    adjustSize();
    showBeside(anchor, Alignment::centre);
}

} // namespace lirn
