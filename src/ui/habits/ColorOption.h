#pragma once

#include "model/Appearance.h"
#include "model/HabitColor.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace lirn {

// One swatch of the habit colour grid: the colour in a rounded rectangle 36 px high; when selected
// a check in a circle and a border in the primary text colour. The check is white where white stands
// out from the swatch and the ink on the light ones; a swatch too light to stand out from the panel
// on its own gets the control outline round it.
class ColorOption : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kHeight = 36;

    ColorOption(HabitColor color, bool isSelected, QWidget* parent = nullptr);

    HabitColor color() const { return m_color; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // The circled check on the swatch of the colour, in an appearance.
    static QColor checkColor(HabitColor color, Appearance appearance);
    // The edge round an unselected swatch, where its colour alone does not stand out 3:1 from the
    // panel; none otherwise.
    static std::optional<QColor> edgeColor(HabitColor color, Appearance appearance);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HabitColor m_color;
    bool m_selected;
};

} // namespace lirn
