/*
 * Paints the two kinds of widget in the app picker's list: a clickable row per application and a
 * category header. Both take their height from their text style's font metrics, ask for a width of
 * 240 and repaint when the appearance changes. A row asks the shared provider for its icon only at
 * its first paint. It then paints the picked tint, the rounded icon, the tick circle and the
 * elided name, in that order.
 */
#include "ui/focus/InstalledAppRow.h"

#include "platform/AppIconProvider.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr int kIconSize = 20;
constexpr qreal kIconRadius = 4;
constexpr qreal kCheckSize = 14;
constexpr int kInstalledAppRowPaddingX = 8;
constexpr int kInstalledAppRowPaddingY = 5;
constexpr int kInstalledAppRowSpacing = 8;
constexpr qreal kRowRadius = 8;

TextStyle installedAppRowNameStyle()
{
    return TextStyles::plain(12);
}

TextStyle headerStyle()
{
    TextStyle style = TextStyles::plain(9, QFont::DemiBold).withColor(Theme::kMutedText);
    style.letterSpacing = 0.8;
    style.upperCase = true;
    return style;
}

// One provider for every picker, so icons load once per process.
platform::AppIconProvider& iconProvider()
{
    // Function-local static, so it is built on the first call and then shared by every row.
    static platform::AppIconProvider provider;
    return provider;
}

} // namespace

// The taller of the 20 px icon and one line of the name's font, plus 5 px above and below; if that
// line is 15 px, the row is max(20, 15) + 10 = 30 px.
int InstalledAppRow::rowHeight()
{
    return std::max(kIconSize, QFontMetrics(installedAppRowNameStyle().font()).height()) +
           2 * kInstalledAppRowPaddingY;
}

InstalledAppRow::InstalledAppRow(const platform::InstalledApp& app, QWidget* parent)
    : QAbstractButton(parent)
    , m_app(app)
{
    setText(app.name);
    setAccessibleName(app.name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    Theme::repaintOnAppearanceChange(this);
}

void InstalledAppRow::setPicked(bool picked)
{
    if (m_picked != picked) {
        m_picked = picked;
        update();
    }
}

QSize InstalledAppRow::sizeHint() const
{
    return QSize(240, rowHeight());
}

void InstalledAppRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_picked) {
        fillRoundedRect(painter, QRectF(rect()), kRowRadius, Theme::resolve(Theme::kGreenTint));
    }
    // Fetched here, not in the constructor, so rows that are never shown never reach the provider;
    // the flag, not the icon, marks the fetch as done, so an empty icon is not asked for again.
    if (!m_iconLoaded) {
        m_icon = iconProvider().icon(m_app);
        m_iconLoaded = true;
    }
    // On a 30 px row the icon's top is (30 - 20) / 2 = 5.
    const QRectF icon(kInstalledAppRowPaddingX, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(icon, kIconRadius, kIconRadius);
    painter.setClipPath(clip);
    // The pixmap is asked for at the widget's device pixel ratio so it is sharp on high-density
    // screens, and the clip rounds its corners to 4 px.
    painter.drawPixmap(icon.toRect(), m_icon.pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
    painter.restore();

    const QRectF check(width() - kInstalledAppRowPaddingX - kCheckSize, 0, kCheckSize, height());
    Symbols::paint(painter, check,
                   m_picked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), kCheckSize,
                   Theme::resolve(m_picked ? Theme::kGreen : Theme::kMutedText));

    const TextStyle name = installedAppRowNameStyle();
    // On a 240 px row the icon ends at 28 and the check starts at 218, so the name starts at 36
    // and is 218 - 8 - 28 - 8 = 174 px wide, elided to fit.
    const QRectF nameRect(icon.right() + kInstalledAppRowSpacing, 0,
                          check.left() - kInstalledAppRowSpacing - icon.right() - kInstalledAppRowSpacing,
                          height());
    painter.setFont(name.font());
    painter.setPen(Theme::resolve(name.color));
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(name.font()).elidedText(m_app.name, Qt::ElideRight, nameRect.width()));
}

int InstalledAppHeader::headerHeight()
{
    // One line of the header font plus the 8 px top inset and 3 px bottom inset that paintEvent
    // leaves around the text.
    return QFontMetrics(headerStyle().font()).height() + 8 + 3;
}

InstalledAppHeader::InstalledAppHeader(const QString& category, QWidget* parent)
    : QWidget(parent)
    , m_category(category)
{
    Theme::repaintOnAppearanceChange(this);
}

void InstalledAppHeader::setCategory(const QString& category)
{
    if (m_category != category) {
        m_category = category;
        update();
    }
}

QSize InstalledAppHeader::sizeHint() const
{
    return QSize(240, headerHeight());
}

void InstalledAppHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Opaque, so rows scrolling under the pinned header do not show through: the panel under the
    // editor's box under the list, each a layer of the tile fill.
    painter.fillRect(rect(), Theme::resolve(Theme::kPanelBackground));
    for (int layer = 0; layer < 2; ++layer) {
        painter.fillRect(rect(), Theme::resolve(Theme::kTileFill));
    }
    const TextStyle style = headerStyle();
    painter.setFont(style.font());
    painter.setPen(Theme::resolve(style.color));
    // The same 8 and 3 px insets that headerHeight adds, so the text line fills the space between
    // them.
    painter.drawText(QRectF(rect()).adjusted(8, 8, -8, -3),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, style.display(m_category));
}

} // namespace lirn
