#include "shell/MainScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace lirn {

namespace {

MainScreen::Source& installedSource()
{
    static MainScreen::Source source;
    return source;
}

} // namespace

std::optional<MainScreen> MainScreen::current()
{
    if (installedSource()) {
        return installedSource()();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return std::nullopt;
    }
    return MainScreen{screen->geometry(), screen->availableGeometry()};
}

void MainScreen::setSource(Source source)
{
    installedSource() = std::move(source);
}

} // namespace lirn
