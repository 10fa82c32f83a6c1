/*
 * Builds one timeline row. A fixed-size, hand-painted icon column sits on the left. The right-hand
 * column holds a title and short time line and, when the metadata gives one, a detail label. The
 * static symbolFor, colorFor and detailFor turn an event's type and metadata into what is shown.
 * The icon column paints with the same functions as the row, so the badge and any external use
 * stay alike.
 */
#include "ui/focus/TimelineEventRow.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kTimelineEventRowSymbolSize = 10;
constexpr qreal kBadgeOpacity = 0.2;

using Type = FocusSessionEvent::EventType;

// The badge and, unless the row is the last, the connector under it.
class TimelineIconColumn : public QWidget
{
public:
    TimelineIconColumn(Type type, bool isLast, QWidget* parent)
        : QWidget(parent)
        , m_type(type)
        , m_isLast(isLast)
    {
        // A last row's column is only the 24×24 badge. Any other row's column is 24×64, leaving 40
        // px below the badge for the connector.
        setFixedSize(TimelineEventRow::kBadgeSize,
                     isLast ? TimelineEventRow::kBadgeSize : TimelineEventRow::kColumnHeight);
        // The colours are resolved again in every paint, so a repaint on an appearance change is
        // all that is needed.
        Theme::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int side = TimelineEventRow::kBadgeSize;
        const QColor color = TimelineEventRow::colorFor(m_type);
        QColor fill = color;
        // The badge is the type's colour at a fifth of its alpha: an opaque colour with alpha 1.0
        // gives 0.2.
        fill.setAlphaF(color.alphaF() * kBadgeOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(0, 0, side, side));
        Symbols::paint(painter, QRectF(0, 0, side, side), TimelineEventRow::symbolFor(m_type),
                       kTimelineEventRowSymbolSize, color);
        if (!m_isLast) {
            // Centred under the badge: (24 − 2) / 2 = 11 px from the left, from y 24 down to the
            // column's bottom.
            painter.fillRect(QRectF((side - TimelineEventRow::kConnectorWidth) / 2.0, side,
                                    TimelineEventRow::kConnectorWidth, height() - side),
                             Theme::resolve(Theme::kHoverFill));
        }
    }

private:
    Type m_type;
    bool m_isLast;
};

} // namespace

TimelineEventRow::TimelineEventRow(const FocusSessionEvent& event, bool isLast, QWidget* parent)
    : QWidget(parent)
    , m_event(event)
    , m_isLast(isLast)
    , m_iconColumn(new TimelineIconColumn(event.type, isLast, this))
    , m_title(
          new StyledLabel(displayTitle(event.type), TextStyles::caption().withWeight(QFont::Medium), this))
    , m_time(new StyledLabel(DateText::shortTime(event.timestamp),
                             TextStyles::caption2().withColor(Theme::kSecondaryText), this))
{
    auto* titleLine = new QHBoxLayout();
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->addWidget(m_title, 1);
    titleLine->addWidget(m_time);

    auto* details = BoxLayouts::column(nullptr, {0, 6, 8, 6}, 2);
    details->addLayout(titleLine);
    // A detail line exists only when detailFor finds an "app" or a "title" in the metadata.
    if (const std::optional<Detail> detail = detailFor(event)) {
        m_detail =
            new StyledLabel(detail->text, TextStyles::caption2().withColor(Theme::kSecondaryText), this);
        // A wrapping detail (an application's name) is not elided; a task title is elided on one
        // line.
        m_detail->setElided(!detail->wraps);
        details->addWidget(m_detail);
    }
    // The stretch keeps the title and detail at the top when the row is taller than they need.
    details->addStretch(1);

    auto* row = BoxLayouts::row(this, {}, 10);
    // Top alignment keeps the badge beside the title line, however tall the details grow.
    row->addWidget(m_iconColumn, 0, Qt::AlignTop);
    row->addLayout(details, 1);
}

QString TimelineEventRow::symbolFor(Type type)
{
    switch (type) {
    case Type::sessionStarted:
        return QStringLiteral("play.circle.fill");
    case Type::sessionPaused:
        return QStringLiteral("pause.circle.fill");
    case Type::sessionResumed:
        return QStringLiteral("play.circle");
    case Type::sessionEnded:
        return QStringLiteral("checkmark.circle.fill");
    case Type::distractingAppOpened:
        return QStringLiteral("exclamationmark.triangle.fill");
    case Type::taskCompleted:
        return QStringLiteral("checkmark.square.fill");
    case Type::habitCompleted:
        return QStringLiteral("star.circle.fill");
    // Any type not listed above falls back to "star.fill".
    default:
        break;
    }
    return QStringLiteral("star.fill");
}

QColor TimelineEventRow::colorFor(Type type)
{
    switch (type) {
    case Type::sessionStarted:
    case Type::sessionResumed:
    case Type::taskCompleted:
        return Theme::resolve(Theme::kGreen);
    case Type::sessionEnded:
        // A finished session takes blue from the habit palette, not a theme colour.
        return Theme::habitColor(HabitColor::blue);
    case Type::distractingAppOpened:
        return Theme::resolve(Theme::kDangerRed);
    default:
        break;
    }
    // Pauses, milestones and the habit goal.
    return Theme::resolve(Theme::kAmber);
}

std::optional<TimelineEventRow::Detail> TimelineEventRow::detailFor(const FocusSessionEvent& event)
{
    // Without metadata there is no detail line.
    if (!event.metadata) {
        return std::nullopt;
    }
    // "app" is checked first: metadata holding both keys shows the app name, which wraps.
    if (const auto app = event.metadata->constFind(QStringLiteral("app")); app != event.metadata->cend()) {
        return Detail{*app, true};
    }
    if (const auto title = event.metadata->constFind(QStringLiteral("title"));
        title != event.metadata->cend()) {
        return Detail{*title, false};
    }
    return std::nullopt;
}

} // namespace lirn
