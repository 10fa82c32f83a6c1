#pragma once

#include <QColor>
#include <QWidget>

namespace lirn {

// The 2 px bar of a goal's linked tasks: the hairline track and over it the fill in the goal
// colour, whose width follows the progress with a spring.
class GoalProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit GoalProgressBar(QWidget* parent = nullptr);

    // 0 to 1; a change moves the fill with a spring.
    void setProgress(double progress);
    double progress() const { return m_progress; }
    // Where the fill stands now (equal to progress once the spring has settled).
    double shownProgress() const { return m_shown; }
    void setFillColor(const QColor& color);
    QColor fillColor() const { return m_fill; }

    QSize sizeHint() const override { return QSize(40, 2); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress = 0;
    double m_shown = 0;
    QColor m_fill;
};

} // namespace lirn
