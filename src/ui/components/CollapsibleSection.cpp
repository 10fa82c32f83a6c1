#include "ui/components/CollapsibleSection.h"

#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CardBackground.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/RelayoutAncestors.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace lirn {

namespace {

constexpr qreal kCollapsibleSectionCornerRadius = 12;
constexpr int kHorizontalInset = 16;
constexpr int kVerticalInset = 12;
// The header row's content is as tall as an accessory's button even without one, so that every
// section's header stands at one height.
constexpr int kHeaderContentHeight = 16;

} // namespace

CollapsibleSection::CollapsibleSection(const QString& title, bool isExpanded, Builder content,
                                       Builder headerAccessory, QWidget* parent)
    : QWidget(parent)
    , m_build(std::move(content))
{
    Theme::repaintOnAppearanceChange(this);

    m_header = new QWidget(this);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    auto* headerLayout =
        BoxLayouts::row(m_header, {kHorizontalInset, kVerticalInset, kHorizontalInset, kVerticalInset}, 8);
    auto* titleLabel = new StyledLabel(title, TextStyles::sectionLabelStyle(), m_header);
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerLayout->addWidget(titleLabel, 1, Qt::AlignVCenter);
    m_header->setMinimumHeight(kHeaderContentHeight + 2 * kVerticalInset);
    if (headerAccessory) {
        if (QWidget* accessory = headerAccessory()) {
            accessory->setParent(m_header);
            headerLayout->addWidget(accessory, 0, Qt::AlignVCenter);
        }
    }
    // The header's chevron, turned by the section.
    SymbolView::Look chevronLook = SymbolView::Look::plain(9, QFont::DemiBold);
    chevronLook.side = 12;
    m_chevron = new SymbolView(QStringLiteral("chevron.right"), Theme::kMutedText, chevronLook, m_header);
    headerLayout->addWidget(m_chevron, 0, Qt::AlignVCenter);

    m_separator = new Separator(this);
    m_contentFrame = new QWidget(this);
    m_contentFrame->installEventFilter(this);

    auto* column = BoxLayouts::column(this, {}, 0);
    column->addWidget(m_header);
    column->addWidget(m_separator);
    column->addWidget(m_contentFrame);

    m_expanded = isExpanded;
    setChevronRotation(isExpanded ? 90 : 0);
    if (isExpanded) {
        buildContent();
    }
    setReveal(isExpanded ? 1 : 0);
}

void CollapsibleSection::toggle()
{
    m_expanded = !m_expanded;
    const Motion toggleMotion = Motion::withSpring(0.35, 0.8);
    // The chevron's own quicker spring runs inside the toggle.
    Animations::animateProperty(this, "chevronRotation", m_expanded ? 90.0 : 0.0,
                                Motion::withSpring(0.22, 0.85));
    if (m_expanded) {
        if (!m_content) {
            buildContent();
        }
        Animations::animateValue(this, QStringLiteral("reveal"), m_reveal, 1.0, toggleMotion,
                                 [this](const QVariant& value) { setReveal(value.toReal()); });
    } else {
        Animations::animateValue(
            this, QStringLiteral("reveal"), m_reveal, 0.0, toggleMotion,
            [this](const QVariant& value) { setReveal(value.toReal()); },
            [this] {
                if (!m_expanded) {
                    dropContent();
                }
            });
    }
    emit expandedChanged(m_expanded);
}

qreal CollapsibleSection::chevronRotation() const
{
    return m_chevron->rotation();
}

void CollapsibleSection::setChevronRotation(qreal degrees)
{
    m_chevron->setRotation(degrees);
}

void CollapsibleSection::setReveal(qreal reveal)
{
    m_reveal = reveal;
    const qreal shown = std::clamp(reveal, 0.0, 1.0);
    m_separator->setOpacity(shown);
    m_separator->setVisible(shown > 0);
    // The fade is on only while the section opens or closes.
    OpacityFade::apply(m_contentFrame, shown);
    layoutContent();
}

void CollapsibleSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCardBackground(painter, rect(), kCollapsibleSectionCornerRadius);
}

bool CollapsibleSection::eventFilter(QObject* watched, QEvent* event)
{
    // A click anywhere on the header row counts, the gaps between its parts included; the
    // accessory's own buttons take their clicks first.
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_header->rect().contains(mouse->position().toPoint())) {
            toggle();
            return true;
        }
    }
    if (watched == m_header && event->type() == QEvent::MouseButtonPress) {
        return true;
    }
    // The content's rows come, go, grow and hide: its changed size hint arrives as a layout
    // request on the frame, which has no layout of its own.
    if (watched == m_contentFrame &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        layoutContent();
    }
    // The content's own parts changed: the section and everything above follow in this turn
    // instead of one parent per turn.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && m_content->layout()) {
        m_content->layout()->activate();
        layoutContent();
        relayoutAncestors(m_contentFrame);
    }
    return QWidget::eventFilter(watched, event);
}

void CollapsibleSection::buildContent()
{
    m_content = m_build ? m_build() : nullptr;
    if (!m_content) {
        m_content = new QWidget;
    }
    m_content->setParent(m_contentFrame);
    m_content->installEventFilter(this);
    m_content->setContentsMargins(kHorizontalInset, kVerticalInset, kHorizontalInset, kVerticalInset);
    m_content->show();
    layoutContent();
}

void CollapsibleSection::dropContent()
{
    delete m_content;
    m_content = nullptr;
    layoutContent();
}

int CollapsibleSection::contentHeight(int width) const
{
    const int forWidth = m_content->hasHeightForWidth() && width > 0 ? m_content->heightForWidth(width) : -1;
    return std::max(forWidth >= 0 ? forWidth : m_content->sizeHint().height(), 0);
}

void CollapsibleSection::layoutContent()
{
    const qreal shown = std::clamp(m_reveal, 0.0, 1.0);
    if (!m_content) {
        m_contentFrame->setFixedHeight(0);
        return;
    }
    const int width = m_contentFrame->width();
    const int fullHeight = contentHeight(width);
    const int height = qRound(fullHeight * shown);
    m_contentFrame->setFixedHeight(height);
    // The content slides in from the top edge as it appears.
    m_content->setGeometry(0, height - fullHeight, width, fullHeight);
}

} // namespace lirn
