#pragma once

#include "analytics/MomentumState.h"

#include <QWidget>

namespace lirn {

// One momentum state as a small capsule: its word in its colour, on a wash of the same colour.
class MomentumBadge : public QWidget
{
    Q_OBJECT

public:
    explicit MomentumBadge(MomentumState state, QWidget* parent = nullptr);

    MomentumState state() const { return m_state; }
    void setState(MomentumState state);

    // The wash behind the word: stronger for the best state.
    static double backgroundOpacity(MomentumState state);
    static QFont textFont();
    // The state in a few words, as the explainer, the habit detail and the first-run steps show it.
    static QString description(MomentumState state);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MomentumState m_state;
};

} // namespace lirn
