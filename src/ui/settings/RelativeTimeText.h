#pragma once

#include <QDateTime>
#include <QString>

namespace lirn {

// How long ago an instant was, in short words: "just now", "5 min ago", "2 hr ago", "3 days ago".
// An instant in the future (a clock set back) counts as just now.
class RelativeTimeText
{
public:
    static QString ago(const QDateTime& instant, const QDateTime& now);
};

} // namespace lirn
