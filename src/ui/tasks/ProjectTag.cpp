#include "ui/tasks/ProjectTag.h"

#include <algorithm>
#include <map>

namespace lirn {

namespace {

QString composed(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

bool ProjectTag::same(const QString& a, const QString& b)
{
    return a == b || composed(a) == composed(b);
}

QStringList ProjectTag::distinctSorted(const QList<AppTask>& tasks)
{
    // Keyed by code points: UTF-16 order would put a character beyond the basic plane before
    // U+E000..U+FFFF.
    std::map<QList<uint>, QString> tags;
    for (const AppTask& task : tasks) {
        if (task.projectTag) {
            tags.try_emplace(composed(*task.projectTag).toUcs4(), *task.projectTag);
        }
    }
    QStringList result;
    for (const auto& entry : tags) {
        result << entry.second;
    }
    return result;
}

} // namespace lirn
