#include "ui/components/CheckBox.h"

#include "ui/components/CheckmarkPath.h"
#include "ui/components/PaintedMarks.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace lirn {

namespace {

constexpr int kLabelGap = 6;
constexpr qreal kCornerRadius = 3;
constexpr qreal kFormTickWidth = 2;

// Half a pixel in, the 1 px outline lies inside the box.
QRectF boxFrame(const QRectF& box)
{
    return box.adjusted(0.5, 0.5, -0.5, -0.5);
}

void strokeBox(QPainter& painter, const QRectF& frame, const QColor& color)
{
    strokeRoundedRect(painter, frame, kCornerRadius,
                      QPen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

} // namespace

CheckBox::Tint CheckBox::Tint::of(const AdaptiveColor& color)
{
    return Tint{color, color};
}

CheckBox::Tint CheckBox::Tint::of(const QColor& color)
{
    return of(Theme::fixedColor(color));
}

CheckBox::Tint CheckBox::Tint::task()
{
    return Tint{Theme::kGreen, Theme::kDeepGreen, 0.3, 0.5};
}

CheckBox::CheckBox(Look look, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_tint(Tint::of(Theme::kGreen))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    if (look == Look::form) {
        setText(label);
        setAccessibleName(label);
        setFont(TextStyles::body().font());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    Theme::repaintOnAppearanceChange(this);
}

void CheckBox::setTint(const Tint& tint)
{
    if (tint != m_tint) {
        m_tint = tint;
        update();
    }
}

void CheckBox::setTickProgress(double progress)
{
    if (progress != m_tickProgress) {
        m_tickProgress = progress;
        update();
    }
}

void CheckBox::drawTickIn()
{
    CheckmarkPath::animateIn(this, [this](double progress) { setTickProgress(progress); });
}

QRectF CheckBox::boxRect() const
{
    const qreal leading = m_look == Look::row ? kRowLeading : 0;
    return QRectF(leading, (height() - kBoxSide) / 2.0, kBoxSide, kBoxSide);
}

QColor CheckBox::emptyOutline()
{
    return Theme::resolve(Theme::kControlOutline);
}

void CheckBox::paintRowBox(QPainter& painter, const QRectF& box, const Tint& tint, bool checked,
                           double tickProgress)
{
    const QRectF frame = boxFrame(box);
    if (!checked) {
        strokeBox(painter, frame, emptyOutline());
        PaintedMarks::record(painter, frame, emptyOutline(), QStringLiteral("empty check box"));
        return;
    }
    fillRoundedRect(painter, frame, kCornerRadius, Theme::resolve(tint.fill, tint.fillOpacity));
    strokeBox(painter, frame, Theme::resolve(tint.tick, tint.borderOpacity));
    CheckmarkPath::paint(painter, box, Theme::resolve(tint.tick), tickProgress);
}

QSize CheckBox::sizeHint() const
{
    if (m_look == Look::row) {
        return QSize(kRowLeading + kBoxSide, kBoxSide);
    }
    return QSize(kBoxSide + kLabelGap + fontMetrics().horizontalAdvance(text()) + 2,
                 std::max(kBoxSide, fontMetrics().height()) + 2);
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_look == Look::row) {
        paintRowBox(painter, boxRect(), m_tint, isChecked(), m_tickProgress);
        return;
    }
    paintFormBox(painter);
}

void CheckBox::paintFormBox(QPainter& painter) const
{
    const QRectF box = boxRect();
    const QRectF frame = boxFrame(box);
    if (isChecked()) {
        fillRoundedRect(painter, frame, kCornerRadius, Theme::resolve(Theme::kGreen));
        CheckmarkPath::paint(painter, frame, Theme::resolve(Theme::kOnGreen), 1, kFormTickWidth);
    } else {
        fillRoundedRect(painter, frame, kCornerRadius, Theme::resolve(Theme::kCardFill));
        strokeBox(painter, frame, emptyOutline());
        PaintedMarks::record(painter, frame, emptyOutline(), QStringLiteral("empty check box"));
    }
    painter.setPen(Theme::resolve(Theme::kPrimaryText));
    painter.setFont(font());
    const QRectF label(kBoxSide + kLabelGap, 0, width() - kBoxSide - kLabelGap, height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void CheckBox::nextCheckState()
{
    // A row's box shows what the store has; the row checks it once the change is stored.
    if (m_look == Look::form) {
        QAbstractButton::nextCheckState();
    }
}

void CheckBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the pair has toggled already; the second press must not toggle back.
    event->accept();
}

} // namespace lirn
