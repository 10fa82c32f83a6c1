#include "model/FocusSession.h"

#include "core/Clock.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/UuidText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace lirn {

namespace {

using EventType = FocusSessionEvent::EventType;

constexpr std::array<std::pair<qint64, EventType>, 6> kMilestones{{
    {30, EventType::milestone30Min},
    {60, EventType::milestone60Min},
    {90, EventType::milestone90Min},
    {120, EventType::milestone120Min},
    {150, EventType::milestone150Min},
    {180, EventType::milestone180Min},
}};

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

QString formatElapsed(double seconds)
{
    // A damaged stored duration must not overflow the conversion below.
    constexpr double kLimit = 9.0e15;
    if (!std::isfinite(seconds)) {
        seconds = 0;
    }
    const auto total = qint64(std::clamp(seconds, -kLimit, kLimit)); // truncates toward zero
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 rest = total % 60;
    if (total < 3600) {
        return QString::asprintf("%02lld:%02lld", minutes, rest);
    }
    return QString::asprintf("%lld:%02lld:%02lld", hours, minutes, rest);
}

QList<FocusSessionEvent> readEvents(JsonReader& reader, JsonDateStrategy dates)
{
    const QJsonArray array = reader.array(QStringLiteral("events"));
    if (!reader.ok()) {
        return {};
    }
    QString reason;
    auto events = FocusSessionEvent::listFromJson(array, dates, &reason);
    if (!events) {
        reader.fail(QStringLiteral("\"events\": %1").arg(reason));
        return {};
    }
    return std::move(*events);
}

} // namespace

FocusSession FocusSession::newSession(const QString& title)
{
    const QDateTime now = Clock::now();
    return FocusSession{
        .id = UuidText::create(),
        .title = title,
        .startTime = now,
        .endTime = std::nullopt,
        .duration = 0,
        .isPaused = false,
        .pausedAt = std::nullopt,
        .totalPausedTime = 0,
        .events = {FocusSessionEvent{UuidText::create(), now, EventType::sessionStarted, std::nullopt}},
        .distractionTimeSeconds = 0,
        .habitId = std::nullopt,
        .updatedAt = now,
        .deletedAt = std::nullopt,
    };
}

void FocusSession::addEvent(FocusSessionEvent::EventType type,
                            const std::optional<FocusSessionEvent::Metadata>& metadata)
{
    events.append(FocusSessionEvent{UuidText::create(), Clock::now(), type, metadata});
}

double FocusSession::elapsedTime() const
{
    return elapsedTime(Clock::now());
}

double FocusSession::elapsedTime(const QDateTime& now) const
{
    if (endTime) {
        return duration;
    }
    double elapsed = secondsBetween(startTime, now) - totalPausedTime;
    if (isPaused && pausedAt) {
        elapsed -= secondsBetween(*pausedAt, now);
    }
    return elapsed;
}

QList<FocusSessionEvent::EventType> FocusSession::milestonesReached(qint64 minutes) const
{
    QList<EventType> due;
    for (const auto& [threshold, type] : kMilestones) {
        if (minutes < threshold) {
            break;
        }
        const bool logged =
            std::any_of(events.cbegin(), events.cend(),
                        [type = type](const FocusSessionEvent& event) { return event.type == type; });
        if (!logged) {
            due.append(type);
        }
    }
    return due;
}

QString FocusSession::formattedDuration() const
{
    return formatElapsed(elapsedTime());
}

QString FocusSession::formattedDuration(const QDateTime& now) const
{
    return formatElapsed(elapsedTime(now));
}

std::optional<FocusSession> FocusSession::fromJson(const QJsonObject& object, JsonDateStrategy dates,
                                                   QString* error)
{
    JsonReader reader(object, dates);
    FocusSession session{
        .id = reader.uuid(QStringLiteral("id")),
        .title = reader.string(QStringLiteral("title")),
        .startTime = reader.instant(QStringLiteral("startTime")),
        .endTime = reader.optionalInstant(QStringLiteral("endTime")),
        .duration = reader.number(QStringLiteral("duration")),
        .isPaused = reader.boolean(QStringLiteral("isPaused")),
        .pausedAt = reader.optionalInstant(QStringLiteral("pausedAt")),
        .totalPausedTime = reader.number(QStringLiteral("totalPausedTime")),
        .events = readEvents(reader, dates),
        .distractionTimeSeconds = reader.integer(QStringLiteral("distractionTimeSeconds")),
        .habitId = reader.optionalUuid(QStringLiteral("habitId")),
        .updatedAt = reader.instant(QStringLiteral("updatedAt")),
        .deletedAt = reader.optionalInstant(QStringLiteral("deletedAt")),
    };
    return reader.finish(std::move(session), error);
}

QJsonObject FocusSession::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("title"), title);
    writer.put(QStringLiteral("startTime"), startTime);
    writer.putOptional(QStringLiteral("endTime"), endTime);
    writer.put(QStringLiteral("duration"), duration);
    writer.put(QStringLiteral("isPaused"), isPaused);
    writer.putOptional(QStringLiteral("pausedAt"), pausedAt);
    writer.put(QStringLiteral("totalPausedTime"), totalPausedTime);
    writer.put(QStringLiteral("events"), FocusSessionEvent::listToJson(events, dates));
    writer.put(QStringLiteral("distractionTimeSeconds"), distractionTimeSeconds);
    writer.putOptional(QStringLiteral("habitId"), habitId);
    writer.put(QStringLiteral("updatedAt"), updatedAt);
    writer.putOptional(QStringLiteral("deletedAt"), deletedAt);
    return writer.object();
}

} // namespace lirn
