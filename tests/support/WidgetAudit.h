#pragma once

#include <QStringList>

class QWidget;

namespace lirn::test {

// Qt paints no graphics effect inside another: the inner one draws nothing and the painter
// warns. Names each widget under root (root included) with an enabled graphics effect that one of
// its ancestors in the same window (above root too) also has, as "ClassName#objectName inside
// ClassName#objectName" (the object name only when set). Hidden widgets, which paint nothing, are
// left out; widgets not yet shown count as they would show with their window. Empty when nothing
// is nested.
QStringList nestedGraphicsEffects(const QWidget* root);

// A view must fit the width its window gives it. Names each visible widget under root whose
// right edge lies past root's right edge ("ClassName#objectName right R > W"), and each scroll
// area under root that can scroll sideways ("ClassName#objectName scrolls sideways by N").
QStringList widgetsPastRightEdge(const QWidget* root);

} // namespace lirn::test
