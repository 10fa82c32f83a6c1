/*
 * Frames each analytics card: a vertical column holding a header row (a tinted symbol tile, the
 * title, then a stretch) followed by whatever blocks setContent puts in. The card paints its own
 * rounded background in the card fill colour, resolved on each repaint. refreshNowAndOnLoad ties a
 * subclass's refresh to the store's completed loads. lendRightPadding shifts room between the
 * column's right margin and the header's, so the header stays where it was while the content
 * reaches further right.
 */
#include "ui/analytics/AnalyticsSectionCard.h"

#include "analytics/AnalyticsStore.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

AnalyticsSectionCard::AnalyticsSectionCard(const QString& title, const QString& icon,
                                           const AdaptiveColor& iconColor, QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_header(new QHBoxLayout)
    , m_icon(new SymbolView(icon, iconColor, SymbolView::Look::tile(24, 13, QFont::DemiBold, 4)))
    , m_title(new StyledLabel(title, TextStyles::plain(13, QFont::DemiBold)))
{
    // As tall as its content, however much room the column offers.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    m_column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_column->setSpacing(kSpacing);
    m_header->setSpacing(8);
    m_header->addWidget(m_icon);
    m_header->addWidget(m_title);
    m_header->addStretch();
    m_column->addLayout(m_header);
    Theme::repaintOnAppearanceChange(this);
}

void AnalyticsSectionCard::refreshNowAndOnLoad(AnalyticsStore* store, const std::function<void()>& refresh)
{
    if (store) {
        // The card is the context of the connection, so the connection ends when the card is
        // destroyed.
        connect(store, &AnalyticsStore::loadCompleted, this, refresh);
    }
    // Runs the refresh once straight away, with or without a store, so the card shows its figures
    // before any load completes.
    refresh();
}

QString AnalyticsSectionCard::title() const
{
    return m_title->fullText();
}

void AnalyticsSectionCard::lendRightPadding(int px)
{
    // Takes px off the column's right margin and gives the same px back to the header. For
    // example, px 6 gives the column a right margin of 8 and the header one of 6. Each call
    // replaces the previous amount rather than adding to it.
    m_column->setContentsMargins(kPadding, kPadding, kPadding - px, kPadding);
    m_header->setContentsMargins(0, 0, px, 0);
}

void AnalyticsSectionCard::setContent(const QList<QWidget*>& blocks)
{
    // Every widget in the previous list is deleted before the new ones are added, so a block
    // passed in again after an earlier call would itself be deleted.
    for (QWidget* old : std::as_const(m_content)) {
        delete old;
    }
    m_content = blocks;
    // New blocks are appended after the header, in list order.
    for (QWidget* block : blocks) {
        m_column->addWidget(block);
    }
}

QColor AnalyticsSectionCard::backgroundColor() const
{
    return Theme::resolve(Theme::kCardFill);
}

void AnalyticsSectionCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRoundedRect(painter, QRectF(rect()), kCornerRadius, backgroundColor());
}

} // namespace lirn
