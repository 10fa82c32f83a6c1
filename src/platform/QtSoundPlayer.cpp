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
    if (QSoundEffect* sound = effect(name)) {
        sound->play();
    }
}

void QtSoundPlayer::preload(const QString& name)
{
    effect(name);
}

QSoundEffect* QtSoundPlayer::effect(const QString& name)
{
    if (QSoundEffect* existing = m_effects.value(name)) {
        return existing;
    }
    const QString path = resourcePath(name);
    if (path.isEmpty()) {
        Log::write(QStringLiteral("⚠️ [Sound] No sound named %1").arg(Log::printable(name)));
        return nullptr;
    }
    auto* created = new QSoundEffect(this);
    // Loads in the background; a play asked for while loading starts once it is loaded.
    created->setSource(QUrl(QStringLiteral("qrc") + path));
    m_effects.insert(name, created);
    return created;
}

} // namespace lirn::platform
