#include "database/AppGroupRepository.h"

#include "core/Clock.h"
#include "core/JsonArrayText.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "core/UuidText.h"
#include "database/RowReader.h"
#include "database/Transaction.h"

namespace lirn {

namespace {

const QString kMigratedFlag = QStringLiteral("app_groups_migrated_v1");
const QString kLegacyKey = QStringLiteral("focusAppGroups");

// A list that does not read is dropped from the group (logged); the group itself is kept.
QStringList decodeBundleIDs(const QUuid& groupId, const std::optional<QString>& text)
{
    if (!text) {
        return {};
    }
    QString reason;
    std::optional<QStringList> bundleIDs = JsonArrayText::decodeStrings(*text, &reason);
    if (!bundleIDs) {
        Log::write(QStringLiteral("⚠️ [AppGroups] Group %1: dropped an unreadable app list (%2)")
                       .arg(UuidText::format(groupId), Log::printable(reason)));
        return {};
    }
    return std::move(*bundleIDs);
}

// The whole list or nothing, as older versions wrote it (instants as seconds since 2001).
std::optional<QList<AppGroup>> decodeLegacyGroups(const std::optional<QByteArray>& data)
{
    const auto array = data ? JsonReader::parseArray(*data) : std::nullopt;
    if (!array) {
        return std::nullopt;
    }
    QList<AppGroup> groups;
    for (const QJsonValue& value : *array) {
        const auto group = value.isObject() ? AppGroup::fromJson(value.toObject(),
                                                                 JsonDateStrategy::SecondsSinceReferenceDate)
                                            : std::nullopt;
        if (!group) {
            return std::nullopt;
        }
        groups.append(*group);
    }
    return groups;
}

} // namespace

AppGroupRepository::AppGroupRepository(std::shared_ptr<DatabaseManager> db)
    : m_table(std::move(db), columns())
{}

const TableColumns& AppGroupRepository::columns()
{
    static const TableColumns columns{
        QStringLiteral("app_groups"),
        {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("bundle_ids"),
         QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("deleted_at")},
        {QStringLiteral("created_at")},
        {},
    };
    return columns;
}

QList<AppGroup> AppGroupRepository::fetchAll() const
{
    return m_table.decodeRows<AppGroup>(
        db().query(QStringLiteral("SELECT id, name, bundle_ids, created_at, updated_at\n"
                                  "FROM app_groups\n"
                                  "WHERE deleted_at IS NULL\n"
                                  "ORDER BY name ASC")),
        decodeRow);
}

bool AppGroupRepository::upsert(const AppGroup& group) const
{
    // deleted_at is written only for a new row (an imported group that was deleted stays so);
    // an existing row keeps its own.
    return m_table.writeQueued(UuidText::format(group.id), [&] {
        return db().execute(
            QStringLiteral(
                "INSERT INTO app_groups (id, name, bundle_ids, created_at, updated_at, deleted_at, "
                "sync_status)\n"
                "VALUES (?, ?, ?, ?, ?, ?, 'pending')\n"
                "ON CONFLICT(id) DO UPDATE SET\n"
                "    name       = excluded.name,\n"
                "    bundle_ids = excluded.bundle_ids,\n"
                "    updated_at = excluded.updated_at,\n"
                "    sync_status = 'pending'"),
            {sqlId(group.id), group.name, JsonArrayText::encode(group.bundleIDs), sqlInstant(group.createdAt),
             sqlInstant(group.updatedAt), sqlInstant(group.deletedAt)});
    });
}

bool AppGroupRepository::softDelete(const QUuid& id) const
{
    return m_table.softDelete(id);
}

void AppGroupRepository::migrateFromUserDefaultsIfNeeded() const
{
    if (db().getMetadata(kMigratedFlag)) {
        return;
    }
    Settings& settings = Settings::instance();
    if (!settings.contains(kLegacyKey)) {
        db().setMetadata(kMigratedFlag, QStringLiteral("done"));
        return;
    }
    const auto groups = decodeLegacyGroups(settings.dataValue(kLegacyKey));
    if (!groups) {
        // Never attempted again, but the user's data stays where it was.
        Log::write(
            QStringLiteral("⚠️ [AppGroups] Legacy app groups could not be read; left in the settings"));
        db().setMetadata(kMigratedFlag, QStringLiteral("done"));
        return;
    }
    Transaction transaction(db());
    for (const AppGroup& group : *groups) {
        upsert(group);
    }
    db().setMetadata(kMigratedFlag, QStringLiteral("done"));
    if (!transaction.commit()) {
        Log::write(
            QStringLiteral("❌ [AppGroups] Importing legacy app groups failed; kept in the settings for the "
                           "next start"));
        return;
    }
    if (!groups->isEmpty()) {
        Log::write(QStringLiteral("📦 [AppGroups] Migrated %1 group(s) from the settings file to SQLite")
                       .arg(groups->size()));
    }
    settings.remove(kLegacyKey);
}

bool AppGroupRepository::applyRemoteRow(const RemoteValues& values) const
{
    return m_table.applyRemoteRow(values);
}

std::optional<AppGroup> AppGroupRepository::decodeRow(const SqlRow& row, QString* error)
{
    RowReader reader(row);
    AppGroup group;
    group.id = reader.id(QStringLiteral("id"));
    group.name = reader.text(QStringLiteral("name"));
    group.bundleIDs = decodeBundleIDs(group.id, reader.optionalText(QStringLiteral("bundle_ids")));
    group.createdAt = reader.optionalInstant(QStringLiteral("created_at")).value_or(Clock::now());
    group.updatedAt = reader.optionalInstant(QStringLiteral("updated_at")).value_or(Clock::now());
    return reader.finish(std::move(group), error);
}

} // namespace lirn
