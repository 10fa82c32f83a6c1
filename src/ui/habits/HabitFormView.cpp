/*
 * Builds the create or edit form as a column of labelled sections and keeps a HabitForm in step
 * with every control. Each edit writes its field into m_form and emits formChanged, so a listener
 * reads form() for the current values. Kind changes only the labels, the captions, the stepper's
 * text style and which toggle control is made; the fields and rules are shared. The minutes field
 * is read on each keystroke and settled on Return through an event filter.
 */
#include "ui/habits/HabitFormView.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/CheckBox.h"
#include "ui/components/FieldStyle.h"
#include "ui/components/GreenSwitchToggle.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/habits/ColorOption.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <QVBoxLayout>
#include <algorithm>

namespace lirn {

namespace {

constexpr int kColumns = 6;
constexpr FieldStyle::Look kFieldLook{6, 3, 5};
constexpr int kGridSpacing = 6;
constexpr int kMinutesWidth = 70;
constexpr int kSectionSpacing = 16;
constexpr int kLabelSpacing = 6;
constexpr int kCaptionSpacing = 4;
constexpr int kHabitFormViewPadding = 20;
constexpr int kDescriptionMinLines = 2;
constexpr int kDescriptionMaxLines = 3;

TextStyle sectionLabelStyle()
{
    return TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kSecondaryText);
}

TextStyle captionStyle()
{
    return TextStyles::caption2().withColor(Theme::kSecondaryText);
}

} // namespace

HabitFormView::HabitFormView(Kind kind, const HabitForm& initial, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_form(initial)
{
    const bool create = kind == Kind::create;
    auto* layout = BoxLayouts::column(
        this, {kHabitFormViewPadding, kHabitFormViewPadding, kHabitFormViewPadding, kHabitFormViewPadding},
        kSectionSpacing);

    // textChanged also fires for setText, so m_form follows programmatic changes to the name as
    // well as typing.
    m_name = new QLineEdit(m_form.name, this);
    m_name->setPlaceholderText(tr("Enter habit name..."));
    m_name->setAccessibleName(tr("Habit Name"));
    FieldStyle::apply(m_name, TextStyles::body(), kFieldLook);
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.name = text;
        emit formChanged();
    });
    addSection(layout, tr("Habit Name"), m_name);

    m_description = new QPlainTextEdit(m_form.description, this);
    m_description->setPlaceholderText(tr("Optional description..."));
    m_description->setAccessibleName(tr("Description"));
    // Tab moves focus to the next field instead of inserting a tab character.
    m_description->setTabChangesFocus(true);
    m_description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FieldStyle::apply(m_description, TextStyles::body(), kFieldLook);
    // Every change resizes the field before it notifies, so the box grows from two to three lines
    // as text is added.
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        m_form.description = m_description->toPlainText();
        fitDescriptionHeight();
        emit formChanged();
    });
    // The connection above covers only later edits, so the field is sized here for its starting
    // text.
    fitDescriptionHeight();
    addSection(layout, tr("Description"), m_description);

    addSection(layout, tr("Color"), buildColorGrid());

    QWidget* minutes = buildMinutesRow();
    // Only the create panel wraps the control with a caption; the edit panel adds it bare.
    addSection(layout, create ? tr("Daily Time Goal") : tr("Daily time goal"),
               create ? withCaption(minutes, tr("Time to spend on this habit each day")) : minutes);

    QWidget* stepper = buildFrequencyStepper();
    addSection(layout, create ? tr("Weekly Frequency") : tr("Weekly frequency"),
               create ? withCaption(stepper, tr("How many days per week you want to do this habit"))
                      : stepper);

    const QString autoLabel = tr("Auto-complete from focus");
    // Both controls are QAbstractButtons, so the one toggled connection below serves either kind.
    if (create) {
        auto* toggle = new GreenSwitchToggle(autoLabel, this);
        // The control's own label, in the ink like the stepper's: the grey is the captions'.
        toggle->setLabelColor(Theme::kPrimaryText);
        m_autoComplete = toggle;
    } else {
        m_autoComplete = new CheckBox(CheckBox::Look::form, autoLabel, this);
    }
    // This is set before connecting, so the starting state emits no formChanged.
    m_autoComplete->setChecked(m_form.autoCompleteFromFocus);
    connect(m_autoComplete, &QAbstractButton::toggled, this, [this](bool on) {
        m_form.autoCompleteFromFocus = on;
        emit formChanged();
    });
    addSection(
        layout, create ? tr("Focus Integration") : tr("Focus integration"),
        withCaption(m_autoComplete, create ? tr("Mark as complete when daily focus time goal is reached")
                                           : tr("Mark as complete when daily focus time goal is reached.")));
    // Absorbs the leftover height, which keeps the sections at the top when the panel is taller
    // than the form.
    layout->addStretch(1);
}

void HabitFormView::addSection(QVBoxLayout* layout, const QString& label, QWidget* control)
{
    // The label and control sit kLabelSpacing apart, while the outer column spaces whole sections
    // kSectionSpacing apart.
    auto* section = new QVBoxLayout;
    section->setSpacing(kLabelSpacing);
    section->addWidget(new StyledLabel(label, sectionLabelStyle(), this));
    section->addWidget(control);
    layout->addLayout(section);
}

QWidget* HabitFormView::withCaption(QWidget* control, const QString& caption)
{
    auto* box = new QWidget(this);
    auto* layout = BoxLayouts::column(box, {}, kCaptionSpacing);
    // The control was made as a child of this view; reparenting it into box keeps it together with
    // its caption.
    control->setParent(box);
    layout->addWidget(control);
    auto* label = new StyledLabel(caption, captionStyle(), box);
    label->setElided(false);
    layout->addWidget(label);
    return box;
}

QWidget* HabitFormView::buildColorGrid()
{
    auto* grid = new QWidget(this);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGridSpacing);
    const QList<HabitColor> colors = allHabitColors();
    for (int i = 0; i < colors.size(); ++i) {
        // Only the option whose colour matches the form starts out selected.
        auto* option = new ColorOption(colors[i], colors[i] == m_form.color, grid);
        connect(option, &QAbstractButton::clicked, this, [this, color = colors[i]] { selectColor(color); });
        // The grid fills row by row with kColumns per row, so index 7 lands in row 1, column 1.
        layout->addWidget(option, i / kColumns, i % kColumns);
        m_colors.append(option);
    }
    for (int column = 0; column < kColumns; ++column) {
        // Equal stretch lets the options share the width evenly at any panel size.
        layout->setColumnStretch(column, 1);
    }
    return grid;
}

QWidget* HabitFormView::buildMinutesRow()
{
    auto* row = new QWidget(this);
    auto* layout = BoxLayouts::row(row, {}, 6);
    // The value is shown in the locale's digits and grouping, the same form readMinutes parses
    // back with QLocale.
    m_minutes = new QLineEdit(QLocale().toString(m_form.dailyTimeGoalMinutes), row);
    m_minutes->setAccessibleName(tr("Minutes per day"));
    m_minutes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_minutes->setFixedWidth(kMinutesWidth);
    // Up to a day: the seconds never overflow, and anything longer cannot be done in a day anyway.
    m_minutes->setValidator(new QIntValidator(0, int(HabitForm::kMaxMinutes), m_minutes));
    FieldStyle::apply(m_minutes, TextStyles::body(), kFieldLook);
    // The filter lets eventFilter see Return before the line edit handles it.
    m_minutes->installEventFilter(this);
    // textEdited fires only for user typing, unlike textChanged. The setText calls in readMinutes
    // and submitMinutes therefore do not call back into readMinutes.
    connect(m_minutes, &QLineEdit::textEdited, this, &HabitFormView::readMinutes);
    layout->addWidget(m_minutes);
    layout->addWidget(
        new StyledLabel(tr("min"), TextStyles::caption().withColor(Theme::kSecondaryText), row));
    layout->addStretch(1);
    return row;
}

QWidget* HabitFormView::buildFrequencyStepper()
{
    auto* row = new QWidget(this);
    auto* layout = BoxLayouts::row(row, {}, 6);
    const TextStyle labelStyle = m_kind == Kind::create ? TextStyles::caption() : TextStyles::body();
    m_frequencyLabel =
        new StyledLabel(HabitForm::frequencyLabel(m_form.weeklyFrequencyGoal), labelStyle, row);
    IconButton::Look look =
        IconButton::Look::bare(20, 16, QFont::Normal, Theme::kSecondaryText, Theme::kPrimaryText);
    // A disabled button fades to 30% at either end of the range.
    look.disabledOpacity = 0.3;
    m_fewerDays = new IconButton(QStringLiteral("minus.circle"), tr("Fewer days"), look, row);
    m_moreDays = new IconButton(QStringLiteral("plus.circle"), tr("More days"), look, row);
    connect(m_fewerDays, &QAbstractButton::clicked, this, [this] { stepWeeklyFrequency(-1); });
    connect(m_moreDays, &QAbstractButton::clicked, this, [this] { stepWeeklyFrequency(+1); });
    layout->addWidget(m_frequencyLabel);
    layout->addWidget(m_fewerDays);
    layout->addWidget(m_moreDays);
    layout->addStretch(1);
    // This runs last, after both buttons exist, so it can set their enabled state from the
    // starting goal. Its formChanged fires before any outside listener can connect.
    setWeeklyFrequency(m_form.weeklyFrequencyGoal);
    return row;
}

void HabitFormView::selectColor(HabitColor color)
{
    m_form.color = color;
    // Exactly one option stays selected when the colour is in the grid.
    for (ColorOption* option : std::as_const(m_colors)) {
        option->setSelected(option->color() == color);
    }
    emit formChanged();
}

void HabitFormView::setWeeklyFrequency(qint64 days)
{
    m_form.weeklyFrequencyGoal = days;
    m_frequencyLabel->setText(HabitForm::frequencyLabel(days));
    // At 1 the minus button is disabled, and at 7 the plus. A stored 9 leaves minus enabled and
    // plus disabled.
    m_fewerDays->setEnabled(days > HabitForm::kMinFrequency);
    m_moreDays->setEnabled(days < HabitForm::kMaxFrequency);
    emit formChanged();
}

void HabitFormView::stepWeeklyFrequency(int step)
{
    // A stored goal outside the range (from another device) comes back into it with the first step.
    setWeeklyFrequency(
        std::clamp(m_form.weeklyFrequencyGoal + step, HabitForm::kMinFrequency, HabitForm::kMaxFrequency));
}

void HabitFormView::fitDescriptionHeight()
{
    // One line is sized as two and five lines as three, so the box stays between two and three
    // lines tall.
    const int lines =
        std::clamp(m_description->document()->lineCount(), kDescriptionMinLines, kDescriptionMaxLines);
    const int lineHeight = m_description->fontMetrics().lineSpacing();
    // The frame, the document margin, the padding around the text and a little air.
    const int chrome = 2 + 2 * int(m_description->document()->documentMargin()) + 6 + 4;
    // For example, with a line spacing of 17 and a document margin of 4, three lines give 3 * 17 +
    // 20 = 71 pixels.
    m_description->setFixedHeight(lines * lineHeight + chrome);
}

void HabitFormView::readMinutes(const QString& text)
{
    bool ok = false;
    // The text is parsed with the same locale used to write it, so grouped digits read back as a
    // number.
    const qint64 minutes = QLocale().toLongLong(text, &ok);
    // A field that does not parse (empty while typing) keeps the last number.
    if (!ok) {
        return;
    }
    // The validator lets a number with as many digits as the maximum through while it is typed.
    if (minutes > HabitForm::kMaxMinutes) {
        // Typing 2000 shows the maximum again at once, and the form stores 1440.
        m_minutes->setText(QLocale().toString(HabitForm::kMaxMinutes));
    }
    m_form.dailyTimeGoalMinutes = std::min(minutes, HabitForm::kMaxMinutes);
    emit formChanged();
}

void HabitFormView::submitMinutes()
{
    readMinutes(m_minutes->text());
    // A value of 0, typed or kept from earlier, becomes 1 here.
    m_form.dailyTimeGoalMinutes = std::max<qint64>(m_form.dailyTimeGoalMinutes, 1);
    // The field is rewritten even when the number is unchanged, so "0" shows as "1" and the digits
    // return to the locale's format.
    m_minutes->setText(QLocale().toString(m_form.dailyTimeGoalMinutes));
    emit formChanged();
}

bool HabitFormView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_minutes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The field takes its Return: the panel's default action waits for the next one.
            submitMinutes();
            // Returning true stops the line edit and the panel from seeing this key.
            return true;
        }
    }
    // Other objects and other keys get the default handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace lirn
