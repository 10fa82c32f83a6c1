#pragma once

#include "database/FocusSessionPresetRepository.h"
#include "model/FocusSessionPreset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

namespace lirn {

// The user's session presets (quick-fills for a focus session's name) for the start sheet.
// Main thread only.
class FocusSessionPresetStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<lirn::FocusSessionPreset> presets READ presets WRITE setPresets NOTIFY presetsChanged)

public:
    // Loads the presets at once.
    explicit FocusSessionPresetStore(std::shared_ptr<FocusSessionPresetRepository> repo,
                                     QObject* parent = nullptr);

    const QList<FocusSessionPreset>& presets() const { return m_presets; }
    void setPresets(QList<FocusSessionPreset> presets);
    const std::function<void()>& onWrite() const { return m_onWrite; }
    void setOnWrite(std::function<void()> onWrite) { m_onWrite = std::move(onWrite); }

    // Adds a preset at the end; true once stored. A name of only white space adds nothing (false).
    bool savePreset(const QString& name);
    void deletePreset(const QUuid& id);

signals:
    void presetsChanged();

private:
    std::shared_ptr<FocusSessionPresetRepository> m_repo;
    QList<FocusSessionPreset> m_presets;
    std::function<void()> m_onWrite;
};

} // namespace lirn
