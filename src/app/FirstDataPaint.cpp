#include "app/FirstDataPaint.h"

#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "platform/ProcessUptime.h"
#include "shell/LirnPanel.h"
#include "sync/AuthManager.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lirn {

FirstDataPaint::FirstDataPaint(LirnPanel& panel, AuthManager& auth, QObject* parent)
    : QObject(parent)
    , m_panel(panel)
    , m_auth(auth)
{
    // Connected after the shell's own handler, so the signed-in content is in place when this runs.
    connect(&NotificationCenter::instance(), &NotificationCenter::authSessionDidChange, this,
            &FirstDataPaint::watchSignedInContent);
}

void FirstDataPaint::watchSignedInContent()
{
    if (m_stamped || !m_auth.session()) {
        return;
    }
    if (m_watched) {
        m_watched->removeEventFilter(this);
    }
    m_watched = m_panel.contentView();
    if (m_watched) {
        m_watched->installEventFilter(this);
    }
}

bool FirstDataPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::Paint) {
        m_watched->removeEventFilter(this);
        m_watched.clear();
        // The children paint within the same pass: the stamp follows once the frame is complete.
        QTimer::singleShot(0, this, &FirstDataPaint::stamp);
    }
    return QObject::eventFilter(watched, event);
}

void FirstDataPaint::stamp()
{
    if (m_stamped) {
        return;
    }
    m_stamped = true;
    const std::optional<qint64> uptime = platform::ProcessUptime::milliseconds();
    Log::write(QStringLiteral("🎨 [Startup] First paint of the signed-in dashboard %1 ms after process start")
                   .arg(uptime ? QString::number(*uptime) : QStringLiteral("?")));
}

} // namespace lirn
