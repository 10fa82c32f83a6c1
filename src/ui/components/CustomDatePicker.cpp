#include "ui/components/CustomDatePicker.h"

#include "ui/components/DatePickerPopover.h"
#include "ui/components/DateText.h"
#include "ui/components/FilledButton.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr int kPaddingX = 10;
constexpr int kPaddingY = 8;
constexpr int kCustomDatePickerSpacing = 8;
constexpr qreal kIconSize = 12;
constexpr qreal kCustomDatePickerCornerRadius = 8;

TextStyle valueStyle(bool set)
{
    return TextStyles::plain(12).withColor(set ? Theme::kPrimaryText : Theme::kSecondaryText);
}

} // namespace

CustomDatePicker::CustomDatePicker(const std::optional<QDateTime>& date, bool showTime,
                                   const QString& placeholder, QWidget* parent)
    : QAbstractButton(parent)
    , m_date(date)
    , m_showTime(showTime)
    , m_placeholder(placeholder)
{
    setCursor(Qt::PointingHandCursor);
    setFont(valueStyle(true).font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_clear = new FilledButton(tr("Clear"),
                               FilledButton::Look{.style = TextStyles::plain(11).withColor(Theme::kMutedText),
                                                  .fill = Theme::kTileFill,
                                                  .padding = {6, 2, 6, 2},
                                                  .cornerRadius = -1,
                                                  .stretches = false},
                               this);
    connect(m_clear, &QAbstractButton::clicked, this, &CustomDatePicker::clearDate);
    connect(this, &QAbstractButton::clicked, this, &CustomDatePicker::togglePopover);
    setDate(date);
    Theme::repaintOnAppearanceChange(this);
}

QString CustomDatePicker::formattedDate(const QDateTime& date, bool showTime)
{
    const QDateTime local = date.toLocalTime();
    const bool hasTime = local.time().hour() != 0 || local.time().minute() != 0;
    return showTime && hasTime ? DateText::mediumDateTime(date) : DateText::mediumDate(local.date());
}

void CustomDatePicker::setDate(const std::optional<QDateTime>& date)
{
    m_date = date;
    m_clear->setVisible(m_date.has_value());
    setAccessibleName(shownText());
    placeClearChip();
    update();
}

QString CustomDatePicker::shownText() const
{
    return m_date ? formattedDate(*m_date, m_showTime) : m_placeholder;
}

void CustomDatePicker::write(const std::optional<QDateTime>& date)
{
    if (date == m_date) {
        return;
    }
    setDate(date);
    emit dateChanged(m_date);
}

void CustomDatePicker::togglePopover()
{
    if (m_popover) {
        closePopover();
        return;
    }
    // A new popup each time, so it starts again from the value.
    m_popover = new DatePickerPopover([this] { return m_date; },
                                      [this](const std::optional<QDateTime>& date) { write(date); },
                                      m_showTime, [this] { closePopover(); }, this);
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_popover, &DatePickerPopover::closed, this, [this] { m_popover = nullptr; });
    m_popover->showBelow(this);
}

void CustomDatePicker::closePopover()
{
    if (DatePickerPopover* popover = m_popover) {
        m_popover = nullptr;
        popover->close();
    }
}

void CustomDatePicker::clearDate()
{
    write(std::nullopt);
    closePopover();
}

QSize CustomDatePicker::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int content = std::max({metrics.height(), int(kIconSize), m_clear->sizeHint().height()});
    const int textWidth = metrics.horizontalAdvance(shownText());
    return QSize(kPaddingX * 2 + int(kIconSize) + kCustomDatePickerSpacing + textWidth +
                     kCustomDatePickerSpacing + m_clear->sizeHint().width(),
                 content + kPaddingY * 2);
}

void CustomDatePicker::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    placeClearChip();
}

void CustomDatePicker::placeClearChip()
{
    const QSize chip = m_clear->sizeHint();
    m_clear->setGeometry(
        QRect(QPoint(width() - kPaddingX - chip.width(), (height() - chip.height()) / 2), chip));
}

void CustomDatePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(rect()), kCustomDatePickerCornerRadius,
                    Theme::resolve(Theme::kControlFill));

    const bool set = m_date.has_value();
    const QRectF icon(kPaddingX, (height() - kIconSize) / 2, kIconSize, kIconSize);
    Symbols::paint(painter, icon, QStringLiteral("calendar"), kIconSize,
                   Theme::resolve(set ? Theme::kGreen : Theme::kMutedText));

    const int textLeft = int(icon.right()) + kCustomDatePickerSpacing;
    const int textRight = set ? m_clear->x() - kCustomDatePickerSpacing : width() - kPaddingX;
    const QRect textArea(textLeft, 0, std::max(textRight - textLeft, 0), height());
    const TextStyle style = valueStyle(set);
    painter.setFont(style.font());
    painter.setPen(Theme::resolve(style.color));
    // Plain text, cut with an ellipsis when the field is narrow.
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(shownText(), Qt::ElideRight, textArea.width()));
}

} // namespace lirn
