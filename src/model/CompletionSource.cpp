#include "model/CompletionSource.h"

#include "model/RawValueTable.h"

namespace lirn {

namespace {

constexpr RawValueTable<CompletionSource, 2> kSources({{
    {CompletionSource::manual, "manual"},
    {CompletionSource::focusAuto, "focus_auto"},
}});

} // namespace

QString rawValue(CompletionSource source)
{
    return kSources.rawValue(source);
}

std::optional<CompletionSource> completionSourceFromRaw(QStringView raw)
{
    return kSources.fromRaw(raw);
}

QList<CompletionSource> allCompletionSources()
{
    return kSources.allCases();
}

} // namespace lirn
