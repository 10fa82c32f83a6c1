#pragma once

#include <QHash>
#include <QRectF>
#include <QString>

namespace lirn {

// Each row's laid-out frame in its list's coordinates, by row key.
using RowFrames = QHash<QString, QRectF>;

// Gathers the frames the rows report: later reports of a key replace earlier ones.
struct RowFramesKey
{
    static RowFrames defaultValue() { return {}; }
    static void reduce(RowFrames& value, const RowFrames& next)
    {
        for (auto it = next.begin(); it != next.end(); ++it) {
            value.insert(it.key(), it.value());
        }
    }
};

} // namespace lirn
