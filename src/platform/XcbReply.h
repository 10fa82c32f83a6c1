#pragma once

#include <cstdlib>
#include <memory>

namespace lirn::platform {

// xcb hands out its replies (and the lists inside them) with malloc; the caller frees them.
struct FreeDeleter
{
    void operator()(void* pointer) const { std::free(pointer); }
};
template<typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

} // namespace lirn::platform
