#pragma once

#include "ui/components/Theme.h"

#include <QWidget>

namespace lirn {

// A 1 px divider, full width or inset at both ends, with optional space above and below: the
// hairline under headers, the control-grey line between a panel's blocks, the faint rule of the
// analytics cards. Its opacity can fade it in and out.
class Separator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    struct Look
    {
        AdaptiveColor color = Theme::kHairline;
        qreal colorOpacity = 1;
        // Left and right of the line.
        int inset = 0;
        // Above and below the line.
        int verticalPadding = 0;

        // Between the blocks of a panel, in the control fill.
        static Look control();
        // The text colour at 15 %.
        static Look faint(int verticalPadding = 0);
        // The hairline between two rows of a card.
        static Look betweenRows(int inset);
    };

    explicit Separator(QWidget* parent = nullptr);
    explicit Separator(const Look& look, QWidget* parent = nullptr);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);
    QColor lineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    qreal m_opacity = 1;
};

} // namespace lirn
