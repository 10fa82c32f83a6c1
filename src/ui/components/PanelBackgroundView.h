#pragma once

#include <QWidget>

namespace lirn {

// The main panel's surface: the panel background inset 16 from the leading edge, its corners
// rounded with radius 30 where the corner set says so.
class PanelBackgroundView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 30;
    static constexpr int kLeadingInset = 16;

    explicit PanelBackgroundView(int corners, QWidget* parent = nullptr);

    // The corner set for the edge handle's setting: the top-right corner is square while the
    // handle sits there.
    static int cornersFor(bool showHandle);

    // RoundedCorners' set: 15 all four, 13 all but the top-right.
    int corners() const { return m_corners; }
    void setCorners(int corners);
    QRect surfaceRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_corners;
};

} // namespace lirn
