#include "platform/QtSoundPlayer.h"
#include "core/LogCapture.h"
#include "support/QtWarningGuard.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using lirn::LogCapture;
using lirn::platform::QtSoundPlayer;

// What Qt Multimedia says, from its own thread and at a time of its choosing, on a machine without
// an audio device, as test machines are.
namespace {
QStringList noAudioDevice()
{
    return {QStringLiteral("PulseAudioService:"), QStringLiteral("No audio device detected")};
}
} // namespace

TEST(QtSoundPlayerTest, BundlesASynthesisedGlassSound)
{
    const QString path = QtSoundPlayer::resourcePath(QStringLiteral("Glass"));
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    const auto* bytes = reinterpret_cast<const uchar*>(wav.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1) << "PCM";
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 22), 1) << "mono";
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 24), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 34), 16);
    const quint32 dataBytes = qFromLittleEndian<quint32>(bytes + 40);
    EXPECT_EQ(dataBytes + 44, quint32(wav.size()));
    EXPECT_GT(dataBytes / 2, 44100u / 2) << "at least half a second";

    // Audible, not clipped, and fading out.
    int peak = 0;
    int tail = 0;
    const int samples = int(dataBytes / 2);
    for (int i = 0; i < samples; ++i) {
        const int value = std::abs(qFromLittleEndian<qint16>(bytes + 44 + 2 * i));
        peak = std::max(peak, value);
        if (i > samples - 1000) {
            tail = std::max(tail, value);
        }
    }
    EXPECT_GT(peak, 10000);
    EXPECT_LT(peak, 32767);
    EXPECT_LT(tail, peak / 20);
}

TEST(QtSoundPlayerTest, PlayingNeverWaitsForTheAudioSystem)
{
    // Test machines have no audio device: play must return, and the program go on, all the same.
    const lirn::test::AllowedQtWarnings noAudio(noAudioDevice());
    QtSoundPlayer player;
    player.play(QStringLiteral("Glass"));
    player.play(QStringLiteral("Glass"));
    QTest::qWait(200);
    player.play(QStringLiteral("Glass"));
    QTest::qWait(50);
    SUCCEED();
}

TEST(QtSoundPlayerTest, UnknownSoundPlaysNothing)
{
    LogCapture log;
    QtSoundPlayer player;
    player.play(QStringLiteral("Basso\n"));
    EXPECT_TRUE(QtSoundPlayer::resourcePath(QStringLiteral("Basso")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ [Sound] No sound named Basso")));
}

TEST(QtSoundPlayerTest, PreloadingPreparesASoundWithoutPlayingIt)
{
    const lirn::test::AllowedQtWarnings noAudio(noAudioDevice());
    LogCapture log;
    QtSoundPlayer player;
    EXPECT_FALSE(player.isPrepared(QStringLiteral("Glass")));
    player.preload(QStringLiteral("Glass"));
    EXPECT_TRUE(player.isPrepared(QStringLiteral("Glass")));
    player.preload(QStringLiteral("Basso"));
    EXPECT_FALSE(player.isPrepared(QStringLiteral("Basso")));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("⚠️ [Sound] No sound named Basso")});
}
