/*
 * Lays out an empty-state block as a column: a faint padded symbol over a caption in the secondary
 * colour, with kVerticalPadding above and below and 8 px between the two. The message is kept
 * whole, and message() reads it back from the label.
 */
#include "ui/analytics/AnalyticsEmptyState.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kSymbolOpacity = 0.35;

} // namespace

AnalyticsEmptyState::AnalyticsEmptyState(const QString& icon, const QString& message, QWidget* parent)
    : QWidget(parent)
    , m_icon(new SymbolView(
          icon, Theme::kSecondaryText,
          SymbolView::Look::padded(TextStyles::title2().pixelSize, QFont::Normal, kSymbolOpacity)))
    , m_message(new StyledLabel(message, TextStyles::caption().withColor(Theme::kSecondaryText)))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The message is set not to elide, because it is meant to show in full however narrow the card
    // is.
    m_message->setElided(false);
    // The text is centred horizontally and kept at the top, under the symbol, whatever height the
    // label gets.
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* column = BoxLayouts::column(this, {0, kVerticalPadding, 0, kVerticalPadding}, 8);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addWidget(m_message);
}

QString AnalyticsEmptyState::message() const
{
    return m_message->fullText();
}

} // namespace lirn
