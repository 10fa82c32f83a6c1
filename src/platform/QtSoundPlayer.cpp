#include "platform/QtSoundPlayer.h"

#include "core/Log.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace lirn::platform {

QtSoundPlayer::QtSoundPlayer(QObject* parent)
    : QObject(parent)
{}

QtSoundPlayer::~QtSoundPlayer() = default;

QString QtSoundPlayer::resourcePath(const QString& name)
{
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(name);
    return QFile::exists(path) ? path : QString();
}

void QtSoundPlayer::play(const QString& name)
{
    QSoundEffect* effect = m_effects.value(name);
    if (!effect) {
        const QString path = resourcePath(name);
        if (path.isEmpty()) {
            Log::write(QStringLiteral("⚠️ [Sound] No sound named %1").arg(Log::printable(name)));
            return;
        }
        effect = new QSoundEffect(this);
        // Loads in the background; a play asked for while loading starts once it is loaded.
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
        m_effects.insert(name, effect);
    }
    effect->play();
}

} // namespace lirn::platform
