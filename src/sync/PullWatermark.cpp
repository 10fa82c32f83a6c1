#include "sync/PullWatermark.h"

#include "core/IsoDate.h"
#include "database/DatabaseManager.h"
#include "database/Transaction.h"

namespace lirn {

namespace {

const QString kPrefix = QStringLiteral("pullWatermark.");
const QString kRecordedSuffix = QStringLiteral(".recordedAt");
const QString kSettled = QStringLiteral("settled");

std::optional<QDateTime> instantOf(const std::optional<QString>& text)
{
    return text ? IsoDate::parse(*text, IsoDate::Fraction::Optional) : std::nullopt;
}

} // namespace

PullWatermark::PullWatermark(QString table)
    : m_table(std::move(table))
{}

QString PullWatermark::key(const QString& table)
{
    return kPrefix + table;
}

PullWatermark PullWatermark::load(DatabaseManager& db, const QString& table)
{
    PullWatermark watermark(table);
    const std::optional<QString> time = db.getMetadata(key(table));
    if (!instantOf(time)) {
        return watermark;
    }
    watermark.m_serverTime = time;
    const std::optional<QString> recorded = db.getMetadata(key(table) + kRecordedSuffix);
    watermark.m_settled = recorded == kSettled;
    // Without a readable time it has stood long enough: the next complete fetch settles it.
    watermark.m_recordedAt = instantOf(recorded).value_or(QDateTime::fromSecsSinceEpoch(0));
    return watermark;
}

void PullWatermark::clearAll(DatabaseManager& db)
{
    db.removeMetadataWithPrefix(kPrefix);
}

std::optional<SupabaseAPIClient::Since> PullWatermark::start() const
{
    const std::optional<QDateTime> time = instantOf(m_serverTime);
    if (!time) {
        return std::nullopt;
    }
    if (m_settled) {
        return SupabaseAPIClient::Since{*m_serverTime, false};
    }
    return SupabaseAPIClient::Since{IsoDate::format(time->addSecs(-kSettleTime.count())), true};
}

void PullWatermark::advance(const QString& serverTime, const QDateTime& now)
{
    const std::optional<QDateTime> next = IsoDate::parse(serverTime, IsoDate::Fraction::Optional);
    const std::optional<QDateTime> current = instantOf(m_serverTime);
    if (!next || serverTime == m_serverTime || (current && *next < *current)) {
        return;
    }
    m_serverTime = serverTime;
    m_recordedAt = now;
    m_settled = false;
}

void PullWatermark::noteCompleteFetch(const QDateTime& fetchStarted)
{
    if (!m_settled && m_recordedAt && m_recordedAt->secsTo(fetchStarted) > kSettleTime.count()) {
        m_settled = true;
    }
}

void PullWatermark::save(DatabaseManager& db) const
{
    if (!m_serverTime) {
        return;
    }
    Transaction transaction(db);
    db.setMetadata(key(m_table), *m_serverTime);
    db.setMetadata(key(m_table) + kRecordedSuffix,
                   m_settled ? kSettled : IsoDate::format(m_recordedAt.value_or(QDateTime())));
    transaction.commit();
}

} // namespace lirn
