/*
 * Builds a column holding a header row and the chart below it, 8 px apart. The header holds the
 * title label and, when given, the trailing widget. The layouts reparent both the chart and the
 * trailing widget to the returned block.
 */
#include "ui/analytics/ChartBlock.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

QWidget* chartBlock(const QString& title, QWidget* chart, QWidget* trailing)
{
    auto* block = new QWidget;
    auto* column = BoxLayouts::column(block, {}, 8);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 lets the title take the spare width and pushes the trailing widget to the
    // row's end.
    header->addWidget(new StyledLabel(title, TextStyles::caption().withColor(Theme::kSecondaryText)), 1);
    if (trailing) {
        header->addWidget(trailing);
    }
    column->addLayout(header);
    column->addWidget(chart);
    return block;
}

} // namespace lirn
