#pragma once

#include <QAbstractButton>
#include <QColor>

namespace lirn {

// The goal row's check box: a 14 px rounded box after 16 px of leading padding (which takes
// clicks too), outlined in the hairline, or filled and outlined in the goal colour with the check
// mark drawn to progress() while the goal looks completed.
class GoalCheckBox : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kLeadingPadding = 16;
    static constexpr int kBoxSide = 14;

    explicit GoalCheckBox(QWidget* parent = nullptr);

    void setGoalColor(const QColor& color);
    QColor goalColor() const { return m_goalColor; }
    bool looksCompleted() const { return m_looksCompleted; }
    void setLooksCompleted(bool looksCompleted);
    // How much of the check mark is drawn, 0 to 1.
    double progress() const { return m_progress; }
    void setProgress(double progress);

    // Where the box lies in the button.
    static QRectF boxRect();
    // The outline and the fill for the look.
    QColor borderColor() const;
    QColor fillColor() const;

    QSize sizeHint() const override { return QSize(kLeadingPadding + kBoxSide, kBoxSide); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_goalColor;
    bool m_looksCompleted = false;
    double m_progress = 0;
};

} // namespace lirn
