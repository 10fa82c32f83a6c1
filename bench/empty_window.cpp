// The anchor of the start-up benchmark: an empty Qt Widgets window, the least any Qt program on
// this desktop costs to start. It prints, like lirn, the time since the process started when it
// first painted.
#include "platform/ProcessUptime.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [] {
                const std::optional<qint64> uptime = lirn::platform::ProcessUptime::milliseconds();
                std::printf("first paint %lld ms after process start\n",
                            static_cast<long long>(uptime.value_or(-1)));
                std::fflush(stdout);
            });
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    EmptyWindow window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(480, 800);
    window.show();
    return QApplication::exec();
}
