#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace lirn {

// A URL as it may appear in a log line: the values of its query items, its fragment and its user
// information are replaced by "***" (a sign-in callback carries one-time codes and tokens there),
// and control characters are dropped so outside text cannot split the line.
class MaskedUrl
{
public:
    static constexpr char kMask[] = "***";

    static QString text(const QUrl& url);
    // The query with every value masked (an item without "=" is masked whole); nothing when the
    // URL has no query.
    static std::optional<QString> query(const QUrl& url);
};

} // namespace lirn
