#pragma once

#include "ui/components/TextStyle.h"

#include <QPushButton>

namespace lirn {

// A button drawn only as its label on a rounded fill (radius 8, 10 px above and below the text),
// the whole rectangle clickable; it stretches to the width it is given. The forms' Cancel, Create
// and Save, the sign-in gate's Login.
class FilledButton : public QPushButton
{
    Q_OBJECT

public:
    FilledButton(const QString& text, const TextStyle& style, const AdaptiveColor& fill,
                 QWidget* parent = nullptr);

    // The fill's opacity while the button is disabled (1: it looks the same).
    void setDisabledFillOpacity(qreal opacity);
    // The fill's opacity now: pressed, disabled or at rest.
    qreal fillOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TextStyle m_style;
    AdaptiveColor m_fill;
    qreal m_disabledFillOpacity = 1;
};

} // namespace lirn
