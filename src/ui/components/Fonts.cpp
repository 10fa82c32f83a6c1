#include "ui/components/Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace lirn {

QString Fonts::monospacedFamily(const QStringList& installedFamilies)
{
    const QString preferred = QString::fromLatin1(kMonospaced);
    return installedFamilies.contains(preferred, Qt::CaseInsensitive)
               ? preferred
               : QString::fromLatin1(kMonospacedFallback);
}

QString Fonts::family(FontDesign design)
{
    if (design == FontDesign::sansSerif) {
        return QStringLiteral("DejaVu Sans");
    }
    // Asked of the font database once: the choice holds for the whole run.
    static const QString monospaced = monospacedFamily(QFontDatabase::families());
    return monospaced;
}

QFont Fonts::font(qreal pixelSize, QFont::Weight weight, FontDesign design)
{
    QFont font(family(design));
    if (design == FontDesign::monospaced) {
        // Characters the first family lacks come from the fallback before any other face.
        font.setFamilies({family(design), QString::fromLatin1(kMonospacedFallback)});
    }
    font.setStyleHint(design == FontDesign::monospaced ? QFont::Monospace : QFont::SansSerif);
    // Qt takes whole pixels; the few half sizes round to the nearer one.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(weight);
    if (design == FontDesign::monospaced) {
        // Every character of the family has the same advance; made a whole pixel, a text measured
        // with QFontMetrics is exactly as wide as it draws, so a view sized to its text never
        // elides it.
        // Measured once per size and weight: fonts are asked for while painting.
        static QHash<QPair<int, int>, qreal> spacings;
        const QPair<int, int> key(font.pixelSize(), int(weight));
        auto found = spacings.constFind(key);
        if (found == spacings.constEnd()) {
            const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
            found = spacings.insert(key, std::round(advance) - advance);
        }
        font.setLetterSpacing(QFont::AbsoluteSpacing, *found);
    }
    return font;
}

} // namespace lirn
