#pragma once

#include <QFont>
#include <QString>

namespace lirn {

// How one line of text fits a width: at the largest whole pixel size from the font's own down to
// minimumScale of it, else at that smallest size, cut with an ellipsis.
struct ShrinkFit
{
    qreal scale = 1;
    QString text;

    bool operator==(const ShrinkFit&) const = default;
};

ShrinkFit shrinkToFit(const QString& text, const QFont& font, qreal width, qreal minimumScale);

} // namespace lirn
