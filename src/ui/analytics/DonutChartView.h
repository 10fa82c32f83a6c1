#pragma once

#include "model/AdaptiveColor.h"

#include <QPainterPath>
#include <QWidget>

namespace lirn {

// A ring of sectors, one per value and as wide as its share, clockwise from twelve o'clock, with a
// text and a caption centred in its hole. The sectors keep a gap between them and round their
// corners; the text shrinks until it fits inside the hole.
class DonutChartView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 100;
    // Of the outer radius.
    static constexpr qreal kHoleRatio = 0.56;
    static constexpr qreal kSectorGap = 2;
    static constexpr qreal kCornerRadius = 3;
    static constexpr qreal kTextPixelSize = 13;
    static constexpr qreal kCaptionPixelSize = 9;
    static constexpr qreal kTextSpacing = 1;

    struct Sector
    {
        double value = 0;
        AdaptiveColor color;
        bool operator==(const Sector&) const = default;
    };

    explicit DonutChartView(QWidget* parent = nullptr);

    void setSectors(const QList<Sector>& sectors, const QString& text, const QString& caption);
    const QList<Sector>& sectors() const { return m_sectors; }
    QString text() const { return m_text; }

    QPointF centre() const;
    qreal outerRadius() const;
    qreal innerRadius() const;
    // The text's and the caption's ink as drawn, in the chart's coordinates.
    QRectF textRect() const { return m_textRect; }
    QRectF captionRect() const { return m_captionRect; }

    // The part of a sector from `start` to `start + span` degrees (clockwise from twelve o'clock)
    // that, widened by `cornerRadius` all round, gives the sector with its gap and its rounded
    // corners. Empty when the sector is too narrow for that.
    static QPainterPath sectorCore(const QPointF& centre, qreal outer, qreal inner, qreal start, qreal span,
                                   qreal gap, qreal cornerRadius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct SectorShape
    {
        QPainterPath path;
        // A sector too narrow to round is filled as it is; the others are stroked to round them.
        bool rounded = false;
        AdaptiveColor color;
    };

    void layoutSectors();
    void layoutTexts();

    QList<Sector> m_sectors;
    QList<SectorShape> m_shapes;
    QString m_text;
    QString m_caption;
    qreal m_textPixelSize = kTextPixelSize;
    QRectF m_textRect;
    QRectF m_captionRect;
    // Where each text's baseline starts so that its ink lands on its rect.
    QPointF m_textOrigin;
    QPointF m_captionOrigin;
};

} // namespace lirn
