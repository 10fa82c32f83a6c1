#include "ui/dashboard/StatCardView.h"

#include "ui/components/CardBackground.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kCornerRadius = 10;

} // namespace

StatCardView::StatCardView(const QString& title, const QString& value, const std::optional<QString>& subtitle,
                           QWidget* parent)
    : QWidget(parent)
    , m_title(new StyledLabel(title, TextStyles::plain(10).withColor(Theme::kMutedText), this))
    , m_value(new StyledLabel(value, TextStyles::plain(18, QFont::Bold), this))
{
    auto* valueRow = new QHBoxLayout();
    valueRow->setSpacing(3);
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->addWidget(m_value, 0, Qt::AlignBaseline);
    if (subtitle) {
        valueRow->addWidget(
            new StyledLabel(*subtitle, TextStyles::plain(11).withColor(Theme::kMutedText), this), 0,
            Qt::AlignBaseline);
    }
    valueRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addLayout(valueRow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

QString StatCardView::title() const
{
    return m_title->fullText();
}

QString StatCardView::value() const
{
    return m_value->fullText();
}

void StatCardView::setValue(const QString& value)
{
    m_value->setText(value);
}

void StatCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCardBackground(painter, rect(), kCornerRadius);
}

} // namespace lirn
