#pragma once

#include <QString>

namespace lirn::platform {

// Plays short named sounds ("Glass") and returns at once. A sound that does not exist, or a
// machine without audio output, plays nothing.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    virtual void play(const QString& name) = 0;

    // The installed player, or nullptr (then nothing is played).
    static SoundPlayer* instance();
    static void setInstance(SoundPlayer* player);
};

} // namespace lirn::platform
