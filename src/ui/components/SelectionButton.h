#pragma once

#include "ui/components/Motion.h"

#include <QAbstractButton>

namespace lirn {

// A button that is selected or not and moves its look between the two: selection() runs from 0
// (unselected) to 1 (selected) with the motion given, and each step repaints. A subclass paints by
// blending its two looks by selection(); isSelected() is the state it is heading for.
class SelectionButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(qreal selection READ selection WRITE setSelection)

public:
    SelectionButton(bool isSelected, const Motion& motion, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    qreal selection() const { return m_selection; }
    void setSelection(qreal selection);

private:
    Motion m_motion;
    bool m_selected;
    qreal m_selection;
};

} // namespace lirn
