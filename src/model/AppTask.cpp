#include "model/AppTask.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "model/RawValueTable.h"

namespace lirn {

namespace {

constexpr RawValueTable<AppTask::Priority, 3> kPriorities({{
    {AppTask::Priority::low, "low"},
    {AppTask::Priority::medium, "medium"},
    {AppTask::Priority::high, "high"},
}});

} // namespace

QString rawValue(AppTask::Priority priority)
{
    return kPriorities.rawValue(priority);
}

std::optional<AppTask::Priority> priorityFromRaw(QStringView raw)
{
    return kPriorities.fromRaw(raw);
}

QList<AppTask::Priority> allPriorities()
{
    return kPriorities.allCases();
}

std::optional<AppTask> AppTask::fromJson(const QJsonObject& object, JsonDateStrategy dates, QString* error)
{
    JsonReader reader(object, dates);
    AppTask task{
        .id = reader.uuid(QStringLiteral("id")),
        .title = reader.string(QStringLiteral("title")),
        .isCompleted = reader.boolean(QStringLiteral("isCompleted")),
        .priority = reader.optionalEnumeration<Priority>(QStringLiteral("priority"), priorityFromRaw),
        .dueDate = reader.optionalInstant(QStringLiteral("dueDate")),
        .projectTag = reader.optionalString(QStringLiteral("projectTag")),
        .goalId = reader.optionalUuid(QStringLiteral("goalId")),
        .focusSessionId = reader.optionalUuid(QStringLiteral("focusSessionId")),
        .userId = reader.optionalUuid(QStringLiteral("userId")),
        .createdAt = reader.instant(QStringLiteral("createdAt")),
        .updatedAt = reader.instant(QStringLiteral("updatedAt")),
        .deletedAt = reader.optionalInstant(QStringLiteral("deletedAt")),
        .sortOrder = reader.integer(QStringLiteral("sortOrder")),
    };
    return reader.finish(std::move(task), error);
}

QJsonObject AppTask::toJson(JsonDateStrategy dates) const
{
    JsonWriter writer(dates);
    writer.put(QStringLiteral("id"), id);
    writer.put(QStringLiteral("title"), title);
    writer.put(QStringLiteral("isCompleted"), isCompleted);
    if (priority) {
        writer.put(QStringLiteral("priority"), rawValue(*priority));
    }
    writer.putOptional(QStringLiteral("dueDate"), dueDate);
    writer.putOptional(QStringLiteral("projectTag"), projectTag);
    writer.putOptional(QStringLiteral("goalId"), goalId);
    writer.putOptional(QStringLiteral("focusSessionId"), focusSessionId);
    writer.putOptional(QStringLiteral("userId"), userId);
    writer.put(QStringLiteral("createdAt"), createdAt);
    writer.put(QStringLiteral("updatedAt"), updatedAt);
    writer.putOptional(QStringLiteral("deletedAt"), deletedAt);
    writer.put(QStringLiteral("sortOrder"), sortOrder);
    return writer.object();
}

} // namespace lirn
