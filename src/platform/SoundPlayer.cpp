#include "platform/SoundPlayer.h"

namespace lirn::platform {

namespace {

SoundPlayer*& installedPlayer()
{
    static SoundPlayer* player = nullptr;
    return player;
}

} // namespace

SoundPlayer* SoundPlayer::instance()
{
    return installedPlayer();
}

void SoundPlayer::setInstance(SoundPlayer* player)
{
    installedPlayer() = player;
}

} // namespace lirn::platform
