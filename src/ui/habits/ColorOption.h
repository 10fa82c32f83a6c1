#pragma once

#include "model/HabitColor.h"

#include <QAbstractButton>

namespace lirn {

// One swatch of the habit colour grid: the colour in a rounded rectangle 36 px high; when selected
// a white check in a circle and a border in the primary text colour.
class ColorOption : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kHeight = 36;

    ColorOption(HabitColor color, bool isSelected, QWidget* parent = nullptr);

    HabitColor color() const { return m_color; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HabitColor m_color;
    bool m_selected;
};

} // namespace lirn
