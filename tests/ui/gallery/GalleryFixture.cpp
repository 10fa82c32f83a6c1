#include "GalleryFixture.h"

#include "stores/TaskStore.h"

namespace lirn::test {

GalleryFixture::GalleryFixture()
    : m_session(UserSession::initPlaceholder())
    , m_auth(AuthManager::Dependencies{
          std::make_shared<FakeSecretStore>(), std::make_shared<RecordingUrlOpener>(), nullptr,
          BackendConfig{QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("gallery-key"),
                        QUrl(QStringLiteral("https://lirn.example"))}})
{
    seed();
}

void GalleryFixture::seed()
{
    TaskStore& tasks = m_session->taskStore();
    tasks.addTask(QStringLiteral("Write the quarterly report"), AppTask::Priority::high, std::nullopt,
                  QStringLiteral("work"), std::nullopt);
    tasks.addTask(QStringLiteral("Book the dentist"), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

} // namespace lirn::test
