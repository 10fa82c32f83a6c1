/*
 * Builds a tile for one figure: an optional symbol tile, then a nested column with the value over
 * its label, all in the outer column. All sizes, margins and spacings come from the Look, and the
 * tile keeps a copy of it to paint its rounded control-grey background. setValue changes only the
 * figure, so a tile can be reused across loads.
 */
#include "ui/analytics/AnalyticsStatTile.h"

#include "ui/analytics/ShrinkingLabel.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lirn {

AnalyticsStatTile::AnalyticsStatTile(const QString& value, const QString& label, const Look& look,
                                     QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_value(new ShrinkingLabel(value, look.value, look.minimumValueScale))
    , m_label(new StyledLabel(label, look.label))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look.padding);
    column->setSpacing(look.spacing);
    // The symbol tile sits at the left of its row above the texts, and is left out when the look
    // has no symbol.
    if (look.symbol) {
        const Symbol& symbol = *look.symbol;
        column->addWidget(new SymbolView(symbol.name, symbol.color,
                                         SymbolView::Look::tile(symbol.side, symbol.size, QFont::Normal,
                                                                symbol.cornerRadius),
                                         this),
                          0, Qt::AlignLeft);
    }
    // The nested layout lets the value and the label sit textSpacing apart, while the symbol tile
    // keeps the larger spacing above them.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(look.textSpacing);
    texts->addWidget(m_value);
    texts->addWidget(m_label);
    column->addLayout(texts);
    Theme::repaintOnAppearanceChange(this);
}

void AnalyticsStatTile::setValue(const QString& value)
{
    m_value->setText(value);
}

void AnalyticsStatTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    // Uses the copied look's radius for the corners, and resolves the fill colour on each paint so
    // an appearance change shows the new grey.
    tile.addRoundedRect(QRectF(rect()), m_look.cornerRadius, m_look.cornerRadius);
    painter.fillPath(tile, Theme::resolve(Theme::kControlFill));
}

} // namespace lirn
