#include "ui/components/Theme.h"

#include "core/Settings.h"

#include <QWidget>

#include <cmath>

namespace lirn {

namespace {

constexpr double kMarkContrast = 3.0;

double linearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color)
{
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF()) +
           0.0722 * linearChannel(color.blueF());
}

} // namespace

Rgba adaptiveColorProviderWithOpacity(Appearance appearance, double darkR, double darkG, double darkB,
                                      double darkOpacity, double lightR, double lightG, double lightB,
                                      double lightOpacity)
{
    const AdaptiveColor color{{darkR, darkG, darkB, darkOpacity}, {lightR, lightG, lightB, lightOpacity}};
    return color.resolved(appearance);
}

QColor Theme::toQColor(const Rgba& rgba)
{
    return QColor::fromRgbF(float(rgba.r), float(rgba.g), float(rgba.b), float(rgba.a));
}

AdaptiveColor Theme::fixedColor(const QColor& color)
{
    return AdaptiveColor::fixed(Rgba{color.redF(), color.greenF(), color.blueF(), color.alphaF()});
}

QColor Theme::resolve(const AdaptiveColor& color, double opacity)
{
    return resolve(color, currentAppearance(), opacity);
}

QColor Theme::resolve(const AdaptiveColor& color, Appearance appearance, double opacity)
{
    const Rgba rgba = color.resolved(appearance);
    return toQColor(rgba.withAlpha(rgba.a * opacity));
}

QColor Theme::habitColor(HabitColor habitColor, double opacity)
{
    return resolve(color(habitColor), opacity);
}

QColor Theme::blend(const QColor& from, const QColor& to, qreal share)
{
    const qreal t = std::clamp(share, 0.0, 1.0);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

void Theme::onAppearanceChange(QObject* context, const std::function<void()>& slot)
{
    QObject::connect(&Settings::instance(), &Settings::changed, context, [slot](const QString& key) {
        if (key == QLatin1String(kIsDarkModeSettingsKey)) {
            slot();
        }
    });
}

void Theme::repaintOnAppearanceChange(QWidget* view)
{
    onAppearanceChange(view, [view] { view->update(); });
}

QString Theme::cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}

double Theme::contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Theme::markOn(const QColor& fill)
{
    const QColor white = Qt::white;
    return contrastRatio(white, fill) >= kMarkContrast ? white : resolve(kOnGreen);
}

std::optional<QColor> Theme::edgeFor(const QColor& fill, const AdaptiveColor& background,
                                     Appearance appearance)
{
    if (contrastRatio(fill, resolve(background, appearance)) >= kMarkContrast) {
        return std::nullopt;
    }
    return resolve(kControlOutline, appearance);
}

} // namespace lirn
