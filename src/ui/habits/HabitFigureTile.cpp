/*
 * Provides rounded figure cards. Three factories fill a Look with sizes, colours and padding, and
 * the constructor lays out a symbol and a value either side by side or stacked over a caption. The
 * value starts empty and is set later through setValue. The background is a rounded rectangle of
 * the Look's radius in the tile fill, repainted on appearance changes.
 */
#include "ui/habits/HabitFigureTile.h"

#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace lirn {

HabitFigureTile* HabitFigureTile::goalChip(const QString& symbol, QWidget* parent)
{
    Look look;
    look.symbol = symbol;
    look.symbolSize = 11;
    look.symbolColor = Theme::kGreen;
    look.valueStyle = TextStyles::subheadline();
    look.padding = QMargins(10, 5, 10, 5);
    look.cornerRadius = 8;
    look.chip = true;
    // The chip branch of the constructor never reads the label, so an empty one is passed.
    return new HabitFigureTile(look, QString(), parent);
}

HabitFigureTile* HabitFigureTile::statTile(const QString& symbol, const AdaptiveColor& color,
                                           const QString& label, QWidget* parent)
{
    Look look;
    look.symbol = symbol;
    look.symbolSize = 14;
    look.symbolColor = color;
    look.valueStyle = TextStyles::subheadline().withWeight(QFont::Bold);
    look.padding = QMargins(4, 8, 4, 8);
    look.cornerRadius = 12;
    return new HabitFigureTile(look, label, parent);
}

HabitFigureTile* HabitFigureTile::focusTile(const QString& symbol, const AdaptiveColor& color,
                                            const QString& label, QWidget* parent)
{
    Look look;
    look.symbol = symbol;
    look.symbolSize = 13;
    look.symbolColor = color;
    look.valueStyle = TextStyles::caption().withWeight(QFont::Bold);
    look.padding = QMargins(4, 7, 4, 7);
    look.cornerRadius = 10;
    return new HabitFigureTile(look, label, parent);
}

HabitFigureTile::HabitFigureTile(const Look& look, const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    m_symbol = new SymbolView(look.symbol, look.symbolSize, look.symbolColor, this);
    m_value = new StyledLabel(QString(), look.valueStyle, this);
    QBoxLayout* layout = nullptr;
    // Chips keep a fixed size so they sit at their text's width in a row; tiles expand to share
    // the row's width with their neighbours.
    if (look.chip) {
        layout = new QHBoxLayout(this);
        layout->setSpacing(6);
        layout->addWidget(m_symbol, 0, Qt::AlignVCenter);
        layout->addWidget(m_value, 0, Qt::AlignVCenter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        layout = new QVBoxLayout(this);
        layout->setSpacing(4);
        layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
        m_value->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_value);
        auto* caption = new StyledLabel(label, TextStyles::caption2().withColor(Theme::kSecondaryText), this);
        caption->setElided(false);
        caption->setAlignment(Qt::AlignCenter);
        layout->addWidget(caption);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    layout->setContentsMargins(look.padding);
    Theme::repaintOnAppearanceChange(this);
}

void HabitFigureTile::setValue(const QString& value)
{
    m_value->setText(value);
    // The size hint depends on the text, so the layout is told to query it again; otherwise a
    // fixed-size chip would keep its old width.
    updateGeometry();
}

QString HabitFigureTile::value() const
{
    // Returns the label's full text, which is what setValue stored.
    return m_value->fullText();
}

void HabitFigureTile::setSymbolColor(const AdaptiveColor& color)
{
    m_symbol->setColor(color);
}

void HabitFigureTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The whole widget rect is the card, so only the layout's padding keeps the symbol and text
    // off the rounded edge.
    shape.addRoundedRect(QRectF(rect()), m_look.cornerRadius, m_look.cornerRadius);
    painter.fillPath(shape, Theme::resolve(Theme::kTileFill));
}

} // namespace lirn
