#include "model/DueStatus.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "model/TextPalette.h"

namespace lirn {

namespace {

constexpr Rgba kRed{0.722, 0.251, 0.251, 1.0};

bool isUrgent(const DueStatus& status)
{
    switch (status.kind) {
    case DueStatus::Kind::overdue:
    case DueStatus::Kind::dueToday:
        return true;
    case DueStatus::Kind::soon:
        return status.days <= 3;
    case DueStatus::Kind::later:
    case DueStatus::Kind::none:
        return false;
    }
    return false;
}

} // namespace

std::optional<QString> DueStatus::label() const
{
    switch (kind) {
    case Kind::overdue:
        return QStringLiteral("Overdue by %1 %2")
            .arg(days)
            .arg(days == 1 ? QStringLiteral("day") : QStringLiteral("days"));
    case Kind::dueToday:
        return QStringLiteral("Due today");
    case Kind::soon:
        if (days == 1) {
            return QStringLiteral("Tomorrow");
        }
        return QStringLiteral("%1 days left").arg(days);
    case Kind::later:
    case Kind::none:
        return std::nullopt;
    }
    return std::nullopt;
}

AdaptiveColor DueStatus::accentColor() const
{
    // The red a text reads in: the due dates that are soon but not urgent keep it at full strength
    // too, as any fainter red falls short on the card; their lighter tint tells them apart.
    if (isUrgent(*this) || kind == Kind::soon) {
        return textPalette::kRed;
    }
    return AdaptiveColor::dynamic(0.55, 0.55, 0.58, 1.0, 0.443, 0.443, 0.478);
}

std::optional<AdaptiveColor> DueStatus::backgroundTint() const
{
    if (isUrgent(*this)) {
        return AdaptiveColor::dynamic(0.18, 0.078, 0.078, 1.0, 0.98, 0.894, 0.894);
    }
    if (kind == Kind::soon) {
        return AdaptiveColor::fixed(kRed.withAlpha(0.04));
    }
    return std::nullopt;
}

DueStatus dueStatus(const std::optional<QDateTime>& dueDate, bool isCompleted)
{
    return dueStatus(dueDate, isCompleted, Clock::now());
}

DueStatus dueStatus(const std::optional<QDateTime>& dueDate, bool isCompleted, const QDateTime& now)
{
    if (isCompleted || !dueDate) {
        return DueStatus::none();
    }
    // Calendar days between the two local days, so a 23- or 25-hour day still counts as one.
    const qint64 days = DayCalendar::daysBetween(DayCalendar::localDay(now), DayCalendar::localDay(*dueDate));
    if (days < 0) {
        return DueStatus::overdue(-days);
    }
    if (days == 0) {
        return DueStatus::dueToday();
    }
    if (days <= 7) {
        return DueStatus::soon(days);
    }
    return DueStatus::later(days);
}

} // namespace lirn
