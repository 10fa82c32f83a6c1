#pragma once

#include "platform/LoginItem.h"

#include <QList>

namespace lirn::test {

// Launch at login that remembers what it was asked and refuses with a given error when told to.
class FakeLoginItem : public platform::LoginItem
{
public:
    bool isEnabled() const override { return enabled; }
    std::optional<QString> setEnabled(bool enable) override
    {
        requests.append(enable);
        if (refusal) {
            return refusal;
        }
        enabled = enable;
        return std::nullopt;
    }

    bool enabled = false;
    std::optional<QString> refusal;
    QList<bool> requests;
};

} // namespace lirn::test
