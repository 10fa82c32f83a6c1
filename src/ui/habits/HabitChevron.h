#pragma once

#include <QString>

class QWidget;

namespace lirn {

class IconButton;

// The month and year steppers' chevrons: a bare symbol in secondary grey, faint while disabled.
IconButton* habitChevron(const QString& symbol, const QString& toolTip, int side, qreal symbolSize,
                         qreal disabledOpacity, QWidget* parent);

} // namespace lirn
