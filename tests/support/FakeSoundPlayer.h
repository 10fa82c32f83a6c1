#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

#include <functional>

namespace lirn::test {

// Records the sounds asked for; installed while it lives.
class FakeSoundPlayer : public platform::SoundPlayer
{
public:
    FakeSoundPlayer() { platform::SoundPlayer::setInstance(this); }
    ~FakeSoundPlayer() override { platform::SoundPlayer::setInstance(nullptr); }

    void play(const QString& name) override
    {
        played.append(name);
        if (onPlay) {
            onPlay(name);
        }
    }

    QStringList played;
    std::function<void(const QString&)> onPlay;
};

} // namespace lirn::test
