#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lirn {

// How a habit completion was made.
enum class CompletionSource
{
    manual,    // "manual"
    focusAuto, // "focus_auto"
};

QString rawValue(CompletionSource source);
// Exactly "manual" or "focus_auto".
std::optional<CompletionSource> completionSourceFromRaw(QStringView raw);
// manual, focusAuto.
QList<CompletionSource> allCompletionSources();

} // namespace lirn
