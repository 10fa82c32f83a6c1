#pragma once

#include "model/Appearance.h"
#include "shell/PanelState.h"

#include <QAbstractButton>
#include <QColor>

namespace lirn {

class WindowManager;

// The handle's button: a tab with rounded right corners and a chevron pointing where the panel
// will go. It follows the panel state.
class CollapsibleHandle : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 25;

    // What the handle shows in one state and appearance.
    struct Look
    {
        QColor fill;
        bool chevronPointsLeft = true;
        QColor chevron;
        QString toolTip;
    };
    static Look lookFor(PanelState state, Appearance appearance);

    explicit CollapsibleHandle(WindowManager& windowManager, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(PanelState state);

    WindowManager& m_windowManager;
};

} // namespace lirn
