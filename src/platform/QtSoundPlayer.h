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
    // Starts loading a sound without playing it, so its first play starts at once.
    void preload(const QString& name);
    // Whether the sound has been asked for (loaded, or loading in the background).
    bool isPrepared(const QString& name) const { return m_effects.contains(name); }

    // The bundled sound of that name, or an empty URL when there is none.
    static QString resourcePath(const QString& name);

private:
    // The sound's effect, created (and its loading started) on first use; nullptr when there is none.
    QSoundEffect* effect(const QString& name);

    QHash<QString, QSoundEffect*> m_effects;
};

} // namespace lirn::platform
