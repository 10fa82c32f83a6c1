/*
 * Lays one checkable Segment per label into a padded row and registers each in a single exclusive
 * QButtonGroup under its label's index, so the group's checked id is the chosen index. The control
 * itself paints only the rounded track; each Segment paints its own raised fill and text on top of
 * it. checkedIndex and setCheckedIndex both read and write through the group, so there is no
 * separate index to keep in step.
 */
#include "ui/analytics/RangeSegmentedControl.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/Fonts.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

namespace lirn {

namespace {

// Segments are kHeight minus the inset on both sides: 24 - 2 * 2 = 20 px, leaving 2 px of track
// visible above and below.
constexpr int kHeight = 24;
// Serves as both the row's margins and the gap between segments, so track shows evenly around and
// between them.
constexpr int kRangeSegmentedControlInset = 2;
constexpr qreal kTrackRadius = 7;
constexpr qreal kSegmentRadius = 5;
constexpr AdaptiveColor kChosenFill{{0.388, 0.388, 0.4, 1}, {1, 1, 1, 1}};

class Segment : public QAbstractButton
{
public:
    explicit Segment(const QString& label)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kHeight - 2 * kRangeSegmentedControlInset);
        Theme::repaintOnAppearanceChange(this);
    }

    // 48 is only a preferred width; the Expanding policy lets the row share any extra width among
    // the segments.
    QSize sizeHint() const override { return QSize(48, kHeight - 2 * kRangeSegmentedControlInset); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Unchecked segments draw no fill, so the track colour painted by the control shows
        // through them.
        if (isChecked()) {
            fillRoundedRect(painter, QRectF(rect()), kSegmentRadius, Theme::resolve(kChosenFill));
        }
        painter.setFont(Fonts::font(12, isChecked() ? QFont::DemiBold : QFont::Medium));
        painter.setPen(Theme::resolve(isChecked() ? Theme::kPrimaryText : Theme::kSecondaryText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

RangeSegmentedControl::RangeSegmentedControl(const QStringList& labels, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = BoxLayouts::row(this,
                                {kRangeSegmentedControlInset, kRangeSegmentedControlInset,
                                 kRangeSegmentedControlInset, kRangeSegmentedControlInset},
                                kRangeSegmentedControlInset);
    for (int index = 0; index < labels.size(); ++index) {
        auto* segment = new Segment(labels.at(index));
        // The button id equals the label's index; no segment starts checked, so checkedId()
        // returns -1 until one is chosen.
        m_group->addButton(segment, index);
        row->addWidget(segment);
    }
    m_group->setExclusive(true);
    Theme::repaintOnAppearanceChange(this);
}

int RangeSegmentedControl::checkedIndex() const
{
    return m_group->checkedId();
}

void RangeSegmentedControl::setCheckedIndex(int index)
{
    // button() yields null for an id that was never added, so an out-of-range index leaves the
    // current choice unchanged.
    if (QAbstractButton* segment = m_group->button(index)) {
        segment->setChecked(true);
    }
}

// Children paint after their parent, so this track always lies beneath the segments.
void RangeSegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRoundedRect(painter, QRectF(rect()), kTrackRadius, Theme::resolve(Theme::kControlFill));
}

} // namespace lirn
