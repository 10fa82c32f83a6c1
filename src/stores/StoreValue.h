#pragma once

#include <QList>

#include <algorithm>
#include <functional>
#include <utility>

namespace lirn {

// The stores' setters: a property's change signal fires only when the value really changed.
class StoreValue
{
public:
    // Assigns value to member; true when it differed from the old value.
    template<typename T, typename Equal = std::equal_to<>>
    static bool assign(T& member, T value, Equal equal = {})
    {
        if (equal(member, value)) {
            return false;
        }
        member = std::move(value);
        return true;
    }

    // The stores' optional onWrite callbacks.
    static void callIfSet(const std::function<void()>& callback)
    {
        if (callback) {
            callback();
        }
    }

    // Lists compared element by element with a record comparison other than operator==.
    template<typename Record, typename Same> static auto elementwise(Same same)
    {
        return [same](const QList<Record>& a, const QList<Record>& b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
        };
    }
};

} // namespace lirn
