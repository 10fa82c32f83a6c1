#pragma once

#include <QWidget>

namespace lirn {

// One capsule per explainer step: the current one wide and green, the others small and grey. The
// change of step springs across.
class OnboardingStepIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal position READ position WRITE setPosition)

public:
    static constexpr int kHeight = 6;
    static constexpr int kDotWidth = 6;
    static constexpr int kCurrentWidth = 18;
    static constexpr int kSpacing = 6;

    explicit OnboardingStepIndicator(int count, QWidget* parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int step);
    // The step the capsules stand at; between two steps while they spring.
    qreal position() const { return m_position; }
    void setPosition(qreal position);

    // How wide a step's capsule is at a position: 18 at the step, 6 one step or more away.
    static qreal widthAt(int step, qreal position);
    QRectF capsuleRect(int step) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    int m_current = 0;
    qreal m_position = 0;
};

} // namespace lirn
