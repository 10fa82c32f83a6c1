#pragma once

#include "ui/components/TextStyle.h"

#include <QAbstractButton>

namespace lirn {

// A short text on the chip fill, rounded (a capsule when the radius is negative): the date field's
// "Clear" and the time's AM/PM. Its text is its accessible name.
class ChipButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        TextStyle style;
        // Around the text; ignored when fixedSize is set.
        QMargins padding;
        QSize fixedSize;
        // Negative: half the height.
        qreal cornerRadius = -1;
    };

    ChipButton(const QString& text, const Look& look, QWidget* parent = nullptr);

    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

} // namespace lirn
