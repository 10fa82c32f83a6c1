#include "ui/settings/SettingsCard.h"

#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

// Draws the card's outline over its rows.
class OutlineLayer : public QWidget
{
public:
    explicit OutlineLayer(SettingsCard* card)
        : QWidget(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(Theme::resolve(Theme::kHairline), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        // Half a pixel in, so the whole line lies on the card.
        const QRectF inner = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(inner, SettingsCard::kCornerRadius - 0.5, SettingsCard::kCornerRadius - 0.5);
    }
};

} // namespace

SettingsCard::SettingsCard(const QList<QWidget*>& rows, QWidget* parent)
    : QWidget(parent)
    , m_rows(rows)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            layout->addWidget(new Separator(Separator::Look::betweenRows(SettingsCard::kRowDividerInset), this));
        }
        layout->addWidget(rows[i]);
    }
    m_outlineLayer = new OutlineLayer(this);
    m_outlineLayer->raise();
    Theme::repaintOnAppearanceChange(this);
    Theme::repaintOnAppearanceChange(m_outlineLayer);
}

QPainterPath SettingsCard::outline() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    return path;
}

void SettingsCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(), Theme::resolve(Theme::kCardFill));
}

void SettingsCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_outlineLayer->setGeometry(rect());
    m_outlineLayer->raise();
}

SettingsSection::SettingsSection(const QString& title, const QList<QWidget*>& rows, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_card(new SettingsCard(rows, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* label = new StyledLabel(title, TextStyles::sectionLabelStyle(), this);
    label->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label);
    layout->addWidget(m_card);
}

} // namespace lirn
