#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/TextStyle.h"

#include <QAbstractButton>
#include <QMargins>

namespace lirn {

// A plain button of the focus screens: an optional symbol and a text on a rounded fill, the whole
// rectangle clickable. Its text is its accessible name.
class FocusFilledButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        TextStyle style;
        AdaptiveColor fill;
        QString symbol;
        qreal symbolSize = 12;
        QMargins padding{10, 5, 10, 5};
        qreal cornerRadius = 8;
        // Takes the whole width offered instead of its text's.
        bool stretches = false;

        bool operator==(const Look&) const = default;
    };

    FocusFilledButton(const QString& text, const Look& look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    void setLook(const Look& look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

} // namespace lirn
