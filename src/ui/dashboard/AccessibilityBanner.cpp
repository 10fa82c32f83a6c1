#include "ui/dashboard/AccessibilityBanner.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/IconButton.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace lirn {

namespace {

constexpr qreal kCornerRadius = 8;

QPushButton* textButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

AccessibilityBanner::Reason AccessibilityBanner::reasonFor(bool wayland, bool grabRunning, bool refused)
{
    if (wayland) {
        return Reason::wayland;
    }
    if (!grabRunning && refused) {
        return Reason::taken;
    }
    return Reason::none;
}

QString AccessibilityBanner::textFor(Reason reason, const QString& shortcut)
{
    switch (reason) {
    case Reason::wayland:
        return tr("On Wayland, %1 works only while Lirn has the keyboard.").arg(shortcut);
    case Reason::taken:
        return tr("%1 is taken by another program; choose another in Settings.").arg(shortcut);
    case Reason::none:
        break;
    }
    return {};
}

AccessibilityBanner::AccessibilityBanner(std::function<void()> onOpenSettings,
                                         std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent)
    , m_text(new StyledLabel(QString(), TextStyles::caption().withColor(Theme::kSecondaryText), this))
{
    // Wraps to the lines it needs: the Linux texts run to three lines in the panel's column.
    m_text->setElided(false);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* openSettings = textButton(tr("Open Settings"), this);
    openSettings->setFont(TextStyles::caption().withWeight(QFont::Medium).font());
    const auto colourLink = [openSettings] {
        openSettings->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; color: %1; }")
                .arg(Theme::resolve(Theme::kGreenText).name()));
    };
    colourLink();
    Theme::onAppearanceChange(openSettings, colourLink);
    connect(openSettings, &QPushButton::clicked, this, std::move(onOpenSettings));
    m_openSettings = openSettings;

    auto* close = new IconButton(
        QStringLiteral("xmark"), tr("Close"),
        IconButton::Look::bare(16, 9, QFont::Bold, Theme::kSecondaryText, Theme::kPrimaryText), this);
    connect(close, &QAbstractButton::clicked, this, std::move(onDismiss));
    m_close = close;

    auto* layout = BoxLayouts::row(this, {10, 8, 10, 8}, 8);
    // The warning sign, drawn in amber in a 16-wide frame.
    SymbolView::Look signLook = SymbolView::Look::plain(11, QFont::Medium);
    signLook.side = 16;
    layout->addWidget(
        new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), Theme::kAmber, signLook, this));
    layout->addWidget(m_text, 1);
    layout->addSpacing(4);
    layout->addWidget(m_openSettings);
    layout->addWidget(m_close);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    Theme::repaintOnAppearanceChange(this);
}

void AccessibilityBanner::setText(const QString& text)
{
    m_text->setText(text);
    updateGeometry();
}

QString AccessibilityBanner::text() const
{
    return m_text->fullText();
}

void AccessibilityBanner::setReveal(qreal reveal)
{
    m_reveal = qBound(0.0, reveal, 1.0);
    OpacityFade::apply(this, m_reveal);
    updateGeometry();
}

QSize AccessibilityBanner::sizeHint() const
{
    QSize full = QWidget::sizeHint();
    full.setHeight(qRound(full.height() * m_reveal));
    return full;
}

int AccessibilityBanner::heightForWidth(int width) const
{
    return qRound(QWidget::heightForWidth(width) * m_reveal);
}

QSize AccessibilityBanner::minimumSizeHint() const
{
    QSize minimum = QWidget::minimumSizeHint();
    minimum.setHeight(qRound(QWidget::sizeHint().height() * m_reveal));
    return minimum;
}

void AccessibilityBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRoundedRect(painter, QRectF(rect()), kCornerRadius, Theme::resolve(Theme::kAmber, 0.08));
}

} // namespace lirn
