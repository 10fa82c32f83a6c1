/*
 * Lays out settings sections. SettingsSection puts a styled title above a SettingsCard. The card
 * stacks the given rows with no spacing and puts an inset separator between neighbours. It paints
 * its rounded rectangle in the card fill and lays an outline over the rows. Rows clip their own
 * fills to outline(), so the card and its rows must agree on kCornerRadius.
 */
#include "ui/settings/SettingsCard.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/CardOutline.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

SettingsCard::SettingsCard(const QList<QWidget*>& rows, QWidget* parent)
    : QWidget(parent)
    , m_rows(rows)
{
    auto* layout = BoxLayouts::column(this, {}, 0);
    // With three rows the layout holds row, separator, row, separator, row; a separator goes only
    // before rows after the first.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            layout->addWidget(
                new Separator(Separator::Look::betweenRows(SettingsCard::kRowDividerInset), this));
        }
        layout->addWidget(rows[i]);
    }
    // Half a pixel in, the line follows the card's corner.
    new CardOutline(this, kCornerRadius - 0.5);
    // The fill colour is resolved at paint time, so an appearance change needs this repaint to
    // show the new colour.
    Theme::repaintOnAppearanceChange(this);
}

QPainterPath SettingsCard::outline() const
{
    QPainterPath path;
    // QRectF(rect()) starts at the widget's origin; the hover row shifts this path by its own
    // position before clipping.
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    return path;
}

void SettingsCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(), Theme::resolve(Theme::kCardFill));
}

SettingsSection::SettingsSection(const QString& title, const QList<QWidget*>& rows, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_card(new SettingsCard(rows, this))
{
    auto* layout = BoxLayouts::column(this, {}, 6);
    auto* label = new StyledLabel(title, TextStyles::sectionLabelStyle(), this);
    label->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label);
    layout->addWidget(m_card);
}

} // namespace lirn
