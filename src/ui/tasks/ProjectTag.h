#pragma once

#include "model/AppTask.h"

#include <QStringList>

namespace lirn {

// How project tags compare: as canonically equivalent Unicode (a composed "é" and "e" with its
// accent are one tag), letter case and spaces counting.
class ProjectTag
{
public:
    static bool same(const QString& a, const QString& b);
    // The tags of the tasks, one per equivalent text (as first met), ordered by the code points of
    // their composed forms, so upper case comes before lower case.
    static QStringList distinctSorted(const QList<AppTask>& tasks);
};

} // namespace lirn
