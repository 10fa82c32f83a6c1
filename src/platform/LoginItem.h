#pragma once

#include <QString>

#include <optional>

namespace lirn::platform {

// Whether the app starts by itself when the user logs in, and the switch for it.
class LoginItem
{
public:
    virtual ~LoginItem() = default;

    virtual bool isEnabled() const = 0;
    // Registers (true) or unregisters the app; nothing on success, else why it failed.
    virtual std::optional<QString> setEnabled(bool enabled) = 0;
};

} // namespace lirn::platform
