#include "platform/SoundPlayer.h"

namespace lirn::platform {

namespace {

SoundPlayer*& installed()
{
    static SoundPlayer* player = nullptr;
    return player;
}

} // namespace

SoundPlayer* SoundPlayer::instance()
{
    return installed();
}

void SoundPlayer::setInstance(SoundPlayer* player)
{
    installed() = player;
}

} // namespace lirn::platform
