/*
 * Builds the four labelled field blocks in a padded column that ends in a stretch. Each control
 * writes straight into the shared m_input and emits inputChanged. The colour row rings the swatch
 * that matches the input, and chooseColor keeps the rings in step with a click. Extra blocks from
 * the panels are inserted before the stretch, so they stay with the fields at the top.
 */
#include "ui/goals/GoalFormView.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/FieldStyle.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalColorSwatch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kDescriptionLines = 3;
constexpr FieldStyle::Look kFieldLook{6, 5, 7};

TextStyle labelStyle()
{
    return TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kSecondaryText);
}

} // namespace

GoalFormView::GoalFormView(const GoalFormInput& initial, QWidget* parent)
    : QWidget(parent)
    , m_input(initial)
{
    m_layout = BoxLayouts::column(this, {20, 20, 20, 20}, 16);
    m_layout->addWidget(buildTitleBlock());
    m_layout->addWidget(buildDescriptionBlock());
    m_layout->addWidget(buildColorBlock());
    m_layout->addWidget(buildDueDateBlock());
    m_layout->addStretch(1);
}

QWidget* GoalFormView::fieldBlock(const QString& label, QWidget* control)
{
    auto* block = new QWidget();
    auto* layout = BoxLayouts::column(block, {}, 6);
    // The label is created even when empty, which the edit panel relies on to find it and fill in
    // its task count later.
    layout->addWidget(new StyledLabel(label, labelStyle(), block));
    layout->addWidget(control);
    return block;
}

void GoalFormView::addBlock(QWidget* block)
{
    // Before the stretch that keeps the blocks at the top.
    m_layout->insertWidget(m_layout->count() - 1, block);
}

QWidget* GoalFormView::buildTitleBlock()
{
    m_title = new QLineEdit(m_input.title);
    m_title->setPlaceholderText(tr("What do you want to achieve?"));
    FieldStyle::apply(m_title, TextStyles::body(), kFieldLook);
    m_title->setAccessibleName(tr("Title"));
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Every keystroke updates the input, so input() is current without reading the field
        // again.
        m_input.title = text;
        emit inputChanged();
    });
    return fieldBlock(tr("Title"), m_title);
}

QWidget* GoalFormView::buildDescriptionBlock()
{
    m_description = new QPlainTextEdit(m_input.description);
    m_description->setPlaceholderText(tr("Add details..."));
    FieldStyle::apply(m_description, TextStyles::body(), kFieldLook);
    m_description->setAccessibleName(tr("Description"));
    m_description->setTabChangesFocus(true);
    m_description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Three lines high: longer text scrolls, and shows that it does.
    OverlayScrollBar::attach(m_description);
    // Three lines tall whatever it holds; longer text scrolls inside.
    const int lineHeight = QFontMetrics(m_description->font()).lineSpacing();
    // Top and bottom each take the vertical padding plus one pixel, and the document margin is
    // counted on both sides.
    const int frame = 2 * (kFieldLook.paddingY + 1) + 2 * int(m_description->document()->documentMargin());
    m_description->setFixedHeight(kDescriptionLines * lineHeight + frame);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_description->toPlainText();
        // Compared first, so a signal that leaves the text as it was emits nothing.
        if (text != m_input.description) {
            m_input.description = text;
            emit inputChanged();
        }
    });
    return fieldBlock(tr("Description (optional)"), m_description);
}

QWidget* GoalFormView::buildColorBlock()
{
    auto* row = new QWidget();
    auto* layout = BoxLayouts::row(row, {}, 10);
    for (const QString& hex : GoalFormInput::palette()) {
        auto* swatch = new GoalColorSwatch(hex, row);
        // An exact comparison: a colour written in another case rings nothing.
        swatch->setRinged(hex == m_input.color);
        connect(swatch, &QAbstractButton::clicked, this, [this, hex] { chooseColor(hex); });
        layout->addWidget(swatch);
        m_swatches << swatch;
    }
    layout->addStretch(1);
    return fieldBlock(tr("Color"), row);
}

QWidget* GoalFormView::buildDueDateBlock()
{
    m_datePicker = new CustomDatePicker(m_input.dueDate, false, tr("Set due date"));
    connect(m_datePicker, &CustomDatePicker::dateChanged, this, [this](const std::optional<QDateTime>& date) {
        // An empty optional clears the due date.
        m_input.dueDate = date;
        emit inputChanged();
    });
    return fieldBlock(tr("Due Date (optional)"), m_datePicker);
}

void GoalFormView::chooseColor(const QString& hex)
{
    m_input.color = hex;
    for (GoalColorSwatch* swatch : m_swatches) {
        // Rings only the swatch with this exact hex; a hex outside the palette leaves none ringed.
        swatch->setRinged(swatch->hex() == hex);
    }
    emit inputChanged();
}

} // namespace lirn
