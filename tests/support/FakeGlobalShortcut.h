#pragma once

#include "platform/GlobalShortcut.h"

#include <QList>

#include <optional>

namespace lirn::test {

// Records what is asked of the system-wide shortcut; a test presses it with press(). Native
// key events map one to one: the scan code is the key code, the native modifiers the flags.
class FakeGlobalShortcut : public platform::GlobalShortcut
{
public:
    bool isAvailable() const override { return available; }
    StartResult start(const GlobalHotkey& hotkey) override
    {
        stop();
        starts.append(hotkey);
        const StartResult result = taken.contains(hotkey) ? StartResult::Conflict : nextResult;
        if (result == StartResult::Ok) {
            running = hotkey;
        }
        return result;
    }
    void stop() override
    {
        ++stops;
        running.reset();
    }
    bool isRunning() const override { return running.has_value(); }
    std::optional<KeyPress> keyPressForNativeKey(quint32 nativeScanCode,
                                                 quint32 nativeModifiers) const override
    {
        return KeyPress{qint64(nativeScanCode), quint64(nativeModifiers)};
    }

    void press() { emit activated(); }

    bool available = true;
    StartResult nextResult = StartResult::Ok;
    // Combinations another client holds: starting one of them is a conflict.
    QList<GlobalHotkey> taken;
    QList<GlobalHotkey> starts;
    int stops = 0;
    std::optional<GlobalHotkey> running;
};

} // namespace lirn::test
