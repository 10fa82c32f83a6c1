#include "ui/components/FaintLine.h"

#include "ui/components/Theme.h"

#include <cmath>

namespace lirn {

QPen faintLinePen(qreal devicePixelRatio)
{
    return QPen(Theme::resolve(Theme::kFaintLine), 1 / devicePixelRatio);
}

qreal onDevicePixel(qreal at, qreal end, qreal devicePixelRatio)
{
    return std::min(std::floor(at * devicePixelRatio) + 0.5, std::ceil(end * devicePixelRatio) - 0.5) /
           devicePixelRatio;
}

} // namespace lirn
