#include "core/TextTrim.h"

namespace lirn {

namespace {

bool isSpaceOrTab(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

} // namespace

QString TextTrim::spacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start])) {
        ++start;
    }
    while (end > start && isSpaceOrTab(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

} // namespace lirn
