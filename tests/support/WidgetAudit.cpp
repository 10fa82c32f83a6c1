#include "support/WidgetAudit.h"

#include <QGraphicsEffect>
#include <QWidget>

namespace lirn::test {

namespace {

bool hasEnabledEffect(const QWidget* widget)
{
    const QGraphicsEffect* effect = widget->graphicsEffect();
    return effect != nullptr && effect->isEnabled();
}

// Shown once its window shows: a hidden widget paints nothing.
bool paints(const QWidget* widget)
{
    return widget->isWindow() || widget->isVisibleTo(widget->window());
}

QString describe(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        name += QLatin1Char('#') + widget->objectName();
    }
    return name;
}

const QWidget* effectAncestor(const QWidget* widget)
{
    for (const QWidget* inner = widget; !inner->isWindow() && inner->parentWidget() != nullptr;
         inner = inner->parentWidget()) {
        const QWidget* parent = inner->parentWidget();
        if (hasEnabledEffect(parent) && paints(parent)) {
            return parent;
        }
    }
    return nullptr;
}

} // namespace

QStringList nestedGraphicsEffects(const QWidget* root)
{
    QStringList nested;
    if (root == nullptr) {
        return nested;
    }
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : widgets) {
        if (!hasEnabledEffect(widget) || !paints(widget)) {
            continue;
        }
        if (const QWidget* outer = effectAncestor(widget)) {
            nested << describe(widget) + QStringLiteral(" inside ") + describe(outer);
        }
    }
    return nested;
}

} // namespace lirn::test
