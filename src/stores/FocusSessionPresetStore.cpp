#include "stores/FocusSessionPresetStore.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "stores/RecordList.h"
#include "stores/StoreValue.h"

namespace lirn {

FocusSessionPresetStore::FocusSessionPresetStore(std::shared_ptr<FocusSessionPresetRepository> repo,
                                                 QObject* parent)
    : QObject(parent)
    , m_repo(std::move(repo))
{
    setPresets(m_repo->fetchAll());
}

void FocusSessionPresetStore::setPresets(QList<FocusSessionPreset> presets)
{
    if (StoreValue::assign(m_presets, std::move(presets))) {
        emit presetsChanged();
    }
}

bool FocusSessionPresetStore::savePreset(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    FocusSessionPreset preset;
    preset.id = UuidText::create();
    preset.name = trimmed;
    preset.sortOrder = m_presets.size();
    preset.createdAt = Clock::now();
    preset.updatedAt = preset.createdAt;
    if (!m_repo->save(preset)) {
        return false;
    }
    QList<FocusSessionPreset> presets = m_presets;
    presets.append(preset);
    setPresets(std::move(presets));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

void FocusSessionPresetStore::deletePreset(const QUuid& id)
{
    if (!m_repo->softDelete(id)) {
        return;
    }
    setPresets(RecordList::without(m_presets, id));
    StoreValue::callIfSet(m_onWrite);
}

} // namespace lirn
