#include "ui/components/SelectionButton.h"

#include "ui/components/Animations.h"

namespace lirn {

SelectionButton::SelectionButton(bool isSelected, const Motion& motion, QWidget* parent)
    : QAbstractButton(parent)
    , m_motion(motion)
    , m_selected(isSelected)
    , m_selection(isSelected ? 1 : 0)
{}

void SelectionButton::setSelected(bool selected)
{
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    Animations::animateProperty(this, "selection", selected ? 1.0 : 0.0, m_motion);
}

void SelectionButton::setSelection(qreal selection)
{
    m_selection = selection;
    update();
}

} // namespace lirn
