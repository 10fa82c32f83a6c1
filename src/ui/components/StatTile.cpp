#include "ui/components/StatTile.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/CardBackground.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/ShrinkToFit.h"
#include "ui/components/ShrinkingLabel.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lirn {

namespace {

// A fifth of the panel is narrow: "Distractions" shrinks a little to fit, and elides past that.
constexpr qreal kPaintedSmallestScale = 0.8;

} // namespace

StatTile::Look StatTile::Look::sessionSummary(const QString& symbol, const AdaptiveColor& color)
{
    Look look;
    look.arrangement = Arrangement::PaintedCentred;
    look.symbol = Symbol{symbol, color, TextStyles::title3().pixelSize, 0};
    look.value = TextStyles::callout().withWeight(QFont::Bold);
    look.label = TextStyles::caption2().withColor(Theme::kSecondaryText);
    look.spacing = 6;
    look.textSpacing = 6;
    look.padding = QMargins(0, 8, 0, 8);
    look.fill = Theme::kTileFill;
    return look;
}

StatTile::Look StatTile::Look::figureCard()
{
    Look look;
    look.arrangement = Arrangement::TitleOverValue;
    look.value = TextStyles::plain(18, QFont::Bold);
    look.label = TextStyles::plain(10).withColor(Theme::kMutedText);
    look.textSpacing = 4;
    look.card = true;
    return look;
}

StatTile::Look StatTile::Look::leading(const TextStyle& value, const TextStyle& label)
{
    Look look;
    look.value = value;
    look.label = label;
    look.fill = Theme::kControlFill;
    return look;
}

StatTile::Look StatTile::Look::goalChip(const QString& symbol)
{
    Look look;
    look.arrangement = Arrangement::Chip;
    look.symbol = Symbol{symbol, Theme::kGreen, 11, 0};
    look.value = TextStyles::subheadline();
    look.spacing = 6;
    look.padding = QMargins(10, 5, 10, 5);
    look.cornerRadius = 8;
    look.fill = Theme::kTileFill;
    return look;
}

StatTile::Look StatTile::Look::habitStat(const QString& symbol, const AdaptiveColor& color)
{
    Look look;
    look.arrangement = Arrangement::Centred;
    look.symbol = Symbol{symbol, color, 14, 0};
    look.value = TextStyles::subheadline().withWeight(QFont::Bold);
    look.label = TextStyles::caption2().withColor(Theme::kSecondaryText);
    look.spacing = 4;
    look.padding = QMargins(4, 8, 4, 8);
    look.cornerRadius = 12;
    look.fill = Theme::kTileFill;
    return look;
}

StatTile::Look StatTile::Look::habitFocus(const QString& symbol, const AdaptiveColor& color)
{
    Look look = habitStat(symbol, color);
    look.symbol->size = 13;
    look.value = TextStyles::caption().withWeight(QFont::Bold);
    look.padding = QMargins(4, 7, 4, 7);
    look.cornerRadius = 10;
    return look;
}

StatTile::StatTile(const QString& value, const QString& label, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_valueText(value)
    , m_labelText(label)
{
    // Each tile takes the width it is given, except the chip, which is as wide as it is.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    switch (look.arrangement) {
    case Arrangement::PaintedCentred:
        setAccessibleName(label + QLatin1Char(' ') + value);
        break;
    case Arrangement::TitleOverValue:
        buildTitleOverValue();
        break;
    case Arrangement::Leading:
        buildLeading();
        break;
    case Arrangement::Centred:
        buildCentred();
        break;
    case Arrangement::Chip:
        buildChip();
        break;
    }
    Theme::repaintOnAppearanceChange(this);
}

void StatTile::buildTitleOverValue()
{
    m_value = new StyledLabel(m_valueText, m_look.value, this);
    auto* valueRow = new QHBoxLayout();
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->addWidget(m_value, 0, Qt::AlignBaseline);
    valueRow->addStretch(1);
    auto* layout = BoxLayouts::column(this, m_look.padding, m_look.textSpacing);
    layout->addWidget(new StyledLabel(m_labelText, m_look.label, this));
    layout->addLayout(valueRow);
}

void StatTile::buildLeading()
{
    m_shrinkingValue = new ShrinkingLabel(m_valueText, m_look.value, m_look.minimumValueScale);
    auto* column = BoxLayouts::column(this, m_look.padding, m_look.spacing);
    if (m_look.symbol) {
        const Symbol& symbol = *m_look.symbol;
        auto* tile = new SymbolView(
            symbol.name, symbol.color,
            SymbolView::Look::tile(symbol.side, symbol.size, QFont::Normal, symbol.cornerRadius), this);
        column->addWidget(tile, 0, Qt::AlignLeft);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(m_look.textSpacing);
    texts->addWidget(m_shrinkingValue);
    texts->addWidget(new StyledLabel(m_labelText, m_look.label));
    column->addLayout(texts);
}

void StatTile::buildCentred()
{
    auto* symbol = new SymbolView(m_look.symbol->name, m_look.symbol->size, m_look.symbol->color, this);
    m_value = new StyledLabel(m_valueText, m_look.value, this);
    m_value->setAlignment(Qt::AlignCenter);
    auto* caption = new StyledLabel(m_labelText, m_look.label, this);
    caption->setElided(false);
    caption->setAlignment(Qt::AlignCenter);
    auto* layout = BoxLayouts::column(this, m_look.padding, m_look.spacing);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(m_value);
    layout->addWidget(caption);
}

void StatTile::buildChip()
{
    auto* symbol = new SymbolView(m_look.symbol->name, m_look.symbol->size, m_look.symbol->color, this);
    m_value = new StyledLabel(m_valueText, m_look.value, this);
    auto* layout = BoxLayouts::row(this, m_look.padding, m_look.spacing);
    layout->addWidget(symbol, 0, Qt::AlignVCenter);
    layout->addWidget(m_value, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString StatTile::value() const
{
    return m_valueText;
}

void StatTile::setValue(const QString& value)
{
    m_valueText = value;
    if (m_value) {
        m_value->setText(value);
    } else if (m_shrinkingValue) {
        m_shrinkingValue->setText(value);
    } else {
        setAccessibleName(m_labelText + QLatin1Char(' ') + value);
    }
    updateGeometry();
    update();
}

void StatTile::shareLabelSize(const QList<StatTile*>& row)
{
    QList<QPointer<StatTile>> peers;
    for (StatTile* tile : row) {
        peers.append(tile);
    }
    for (StatTile* tile : row) {
        tile->m_labelPeers = peers;
        tile->update();
    }
}

int StatTile::fittingLabelPixelSize() const
{
    const QFont font = m_look.label.font();
    return qRound(font.pixelSize() *
                  shrinkToFit(m_labelText, font, width() - 2, kPaintedSmallestScale).scale);
}

int StatTile::labelPixelSize() const
{
    int pixels = fittingLabelPixelSize();
    for (const QPointer<StatTile>& peer : m_labelPeers) {
        if (peer) {
            pixels = std::min(pixels, peer->fittingLabelPixelSize());
        }
    }
    return pixels;
}

QSize StatTile::sizeHint() const
{
    if (m_look.arrangement != Arrangement::PaintedCentred) {
        return QWidget::sizeHint();
    }
    const QFontMetrics value(m_look.value.font());
    const QFontMetrics label(m_look.label.font());
    const int width =
        std::max(value.horizontalAdvance(m_valueText), label.horizontalAdvance(m_labelText)) + 8;
    const int height = int(m_look.symbol->size) + m_look.spacing + value.height() + m_look.textSpacing +
                       label.height() + m_look.padding.top() + m_look.padding.bottom();
    return QSize(width, height);
}

QSize StatTile::minimumSizeHint() const
{
    if (m_look.arrangement != Arrangement::PaintedCentred) {
        return QWidget::minimumSizeHint();
    }
    return QSize(0, sizeHint().height());
}

void StatTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_look.card) {
        paintCardBackground(painter, rect(), m_look.cornerRadius);
        return;
    }
    fillRoundedRect(painter, QRectF(rect()), m_look.cornerRadius, Theme::resolve(m_look.fill));
    if (m_look.arrangement == Arrangement::PaintedCentred) {
        paintTexts(painter);
    }
}

void StatTile::paintTexts(QPainter& painter)
{
    const qreal symbolSize = m_look.symbol->size;
    qreal top = m_look.padding.top();
    Symbols::paint(painter, QRectF(0, top, width(), symbolSize), m_look.symbol->name, symbolSize,
                   Theme::resolve(m_look.symbol->color));
    top += symbolSize + m_look.spacing;
    const ShrinkFit valueFit =
        shrinkToFit(m_valueText, m_look.value.font(), width() - 2, kPaintedSmallestScale);
    top = paintLine(painter, top, m_look.value, valueFit);
    QFont label = m_look.label.font();
    const int labelPixels = labelPixelSize();
    const qreal labelScale = qreal(labelPixels) / label.pixelSize();
    label.setPixelSize(labelPixels);
    paintLine(painter, top, m_look.label,
              {labelScale, QFontMetricsF(label).elidedText(m_labelText, Qt::ElideRight, width() - 2)});
}

qreal StatTile::paintLine(QPainter& painter, qreal top, const TextStyle& style, const ShrinkFit& fit) const
{
    QFont font = style.font();
    font.setPixelSize(qRound(font.pixelSize() * fit.scale));
    const QFontMetricsF metrics(style.font());
    painter.setFont(font);
    painter.setPen(Theme::resolve(style.color));
    painter.drawText(QRectF(1, top, width() - 2, metrics.height()), Qt::AlignCenter | Qt::TextSingleLine,
                     fit.text);
    return top + metrics.height() + m_look.textSpacing;
}

} // namespace lirn
