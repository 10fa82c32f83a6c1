#include "ui/components/SegmentedPicker.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace lirn {

namespace {

constexpr int kHeight = 24;
constexpr int kTitleGap = 8;
constexpr int kInset = 2;
constexpr qreal kTrackRadius = 6;
constexpr qreal kSegmentRadius = 5;
constexpr int kSegmentPadding = 12;

TextStyle segmentStyle(bool chosen)
{
    return TextStyles::plain(11, chosen ? QFont::DemiBold : QFont::Normal)
        .withColor(chosen ? Theme::kPrimaryText : Theme::kSecondaryText);
}

} // namespace

SegmentedPicker::SegmentedPicker(const QString& title, const QStringList& options, int currentIndex,
                                 QWidget* parent)
    : QWidget(parent)
    , m_title(new StyledLabel(title, TextStyles::plain(11).withColor(Theme::kPrimaryText), this))
    , m_options(options)
    , m_current(currentIndex)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    Theme::repaintOnAppearanceChange(this);
}

void SegmentedPicker::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_options.size() && index != m_current) {
        m_current = index;
        update();
    }
}

QRect SegmentedPicker::trackRect() const
{
    const int left = m_title->sizeHint().width() + kTitleGap;
    return QRect(left, 0, std::max(width() - left, 0), height());
}

QRect SegmentedPicker::segmentRect(int index) const
{
    const QRect track = trackRect().adjusted(kInset, kInset, -kInset, -kInset);
    const int count = std::max(int(m_options.size()), 1);
    const int left = track.left() + track.width() * index / count;
    const int right = track.left() + track.width() * (index + 1) / count;
    return QRect(left, track.top(), right - left, track.height());
}

QSize SegmentedPicker::sizeHint() const
{
    int widest = 0;
    const QFontMetrics metrics(segmentStyle(true).font());
    for (const QString& option : m_options) {
        widest = std::max(widest, metrics.horizontalAdvance(option));
    }
    return QSize(m_title->sizeHint().width() + kTitleGap +
                     int(m_options.size()) * (widest + 2 * kSegmentPadding) + 2 * kInset,
                 kHeight);
}

void SegmentedPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(0, 0, m_title->sizeHint().width(), height());
}

void SegmentedPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(trackRect()), kTrackRadius, Theme::resolve(Theme::kControlFill));
    for (int index = 0; index < m_options.size(); ++index) {
        const QRect segment = segmentRect(index);
        const bool chosen = index == m_current;
        if (chosen) {
            fillRoundedRect(painter, QRectF(segment), kSegmentRadius, Theme::resolve(Theme::kCardFill));
            strokeRoundedRect(painter, QRectF(segment), kSegmentRadius,
                              QPen(Theme::resolve(Theme::kHairline), 0.5));
        }
        const TextStyle style = segmentStyle(chosen);
        painter.setFont(style.font());
        painter.setPen(Theme::resolve(style.color));
        painter.drawText(segment, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_options[index], Qt::ElideRight, segment.width()));
    }
    if (hasFocus()) {
        painter.setPen(QPen(Theme::resolve(Theme::kGreen, 0.6), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(trackRect()).adjusted(0.5, 0.5, -0.5, -0.5), kTrackRadius,
                                kTrackRadius);
    }
}

void SegmentedPicker::mousePressEvent(QMouseEvent* event)
{
    for (int index = 0; index < m_options.size(); ++index) {
        if (segmentRect(index).contains(event->position().toPoint())) {
            choose(index);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void SegmentedPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left && m_current > 0) {
        choose(m_current - 1);
    } else if (event->key() == Qt::Key_Right && m_current + 1 < m_options.size()) {
        choose(m_current + 1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void SegmentedPicker::choose(int index)
{
    m_current = index;
    update();
    emit activated(index);
}

} // namespace lirn
