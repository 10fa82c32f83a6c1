#pragma once

#include <QMargins>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace lirn {

// Box layouts as the views set them up: on a widget (none for a layout nested in another), with
// the view's own margins and spacing rather than the style's defaults.
class BoxLayouts
{
public:
    static QHBoxLayout* row(QWidget* widget, const QMargins& margins, int spacing);
    static QVBoxLayout* column(QWidget* widget, const QMargins& margins, int spacing);
};

} // namespace lirn
