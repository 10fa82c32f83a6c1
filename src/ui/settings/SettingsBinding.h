#pragma once

#include <functional>

namespace lirn {

// A two-way binding to one setting: get reads the value in force, set stores a new one at once.
// A row reads get again after set, so it shows what was really stored.
template<typename T> struct SettingsBinding
{
    std::function<T()> get;
    std::function<void(T)> set;
};

} // namespace lirn
