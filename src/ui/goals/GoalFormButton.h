#pragma once

#include "ui/components/TextStyle.h"

#include <QAbstractButton>

namespace lirn {

// A full-width button of the side-panel forms: an optional symbol and a text on a fill, in a
// rounded rectangle of radius 8 that takes clicks everywhere. Disabled, its fill drops to 0.4.
class GoalFormButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        TextStyle style;
        AdaptiveColor background;
        double backgroundOpacity = 1;
        double foregroundOpacity = 1;
        int verticalPadding = 10;
        // A symbol name drawn before the text; empty for none.
        QString symbol{};
    };

    static constexpr double kDisabledOpacity = 0.4;

    GoalFormButton(const QString& text, const Look& look, QWidget* parent = nullptr);

    // The fill as drawn now, for the current appearance and enabled state.
    QColor backgroundColor() const;
    QColor foregroundColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Look m_look;
};

} // namespace lirn
