#pragma once

#include "platform/SoundPlayer.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

namespace lirn::platform {

// Plays the sounds bundled with the app ("Glass") through Qt Multimedia. Each sound is loaded
// once, on first use, and played fire-and-forget: play never waits for the audio system, and
// on a machine without an output device the sound stays silent.
class QtSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    void play(const QString& name) override;

    // The bundled sound of that name, or an empty URL when there is none.
    static QString resourcePath(const QString& name);

private:
    QHash<QString, QSoundEffect*> m_effects;
};

} // namespace lirn::platform
