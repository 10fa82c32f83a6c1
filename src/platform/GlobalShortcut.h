#pragma once

#include "model/GlobalHotkey.h"

#include <QObject>

#include <optional>

namespace lirn::platform {

// A system-wide key combination: while started, pressing it anywhere on the desktop emits
// activated() and the press reaches no other application.
class GlobalShortcut : public QObject
{
    Q_OBJECT

public:
    enum class StartResult
    {
        Ok,
        Conflict,    // another client already holds the combination
        Unsupported, // no way to intercept keys here, or a key the keyboard cannot type
    };

    // One key press in the stored format: a key code and modifier flags.
    struct KeyPress
    {
        qint64 keyCode = 0;
        quint64 modifiers = 0;
        bool operator==(const KeyPress&) const = default;
    };

    using QObject::QObject;

    // Whether this desktop lets the process intercept keys system-wide at all.
    virtual bool isAvailable() const = 0;
    // Replaces any running interception with the given combination.
    virtual StartResult start(const GlobalHotkey& hotkey) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // A key event's native scan code and modifier state as a stored key press; nothing for a
    // key that has no stored key code.
    virtual std::optional<KeyPress> keyPressForNativeKey(quint32 nativeScanCode,
                                                         quint32 nativeModifiers) const = 0;

signals:
    void activated();
    // The interception had to be set up again (the keyboard mapping changed).
    void restarted();
};

} // namespace lirn::platform
