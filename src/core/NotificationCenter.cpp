#include "core/NotificationCenter.h"

namespace lirn {

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter center;
    return center;
}

} // namespace lirn
