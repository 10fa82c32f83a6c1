/*
 * Creates an icon button in the bare style at the given size, demi-bold, in secondary and primary
 * text colours. The caller supplies the opacity used while it is disabled.
 */
#include "ui/habits/HabitChevron.h"

#include "ui/components/IconButton.h"
#include "ui/components/Theme.h"

namespace lirn {

IconButton* habitChevron(const QString& symbol, const QString& toolTip, int side, qreal symbolSize,
                         qreal disabledOpacity, QWidget* parent)
{
    IconButton::Look look =
        IconButton::Look::bare(side, symbolSize, QFont::DemiBold, Theme::kSecondaryText, Theme::kPrimaryText);
    look.disabledOpacity = disabledOpacity;
    return new IconButton(symbol, toolTip, look, parent);
}

} // namespace lirn
