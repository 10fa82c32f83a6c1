#pragma once

#include "ui/components/PointerTracker.h"
#include "ui/components/RoundedFill.h"

#include <functional>

namespace lirn {

class IconButton;
class StyledLabel;

// One session-name preset as a chip: its name, which fills the session name when clicked, and,
// only while the pointer is over the chip, a small cross that deletes the preset. The chip grows
// by the cross while hovered.
class QuickSelectButton : public RoundedFill
{
    Q_OBJECT

public:
    QuickSelectButton(const QString& title, std::function<void()> onSelect, std::function<void()> onDelete,
                      QWidget* parent = nullptr);

    void setHovered(bool hovered) { m_pointer.setHovered(hovered); }
    StyledLabel* titleLabel() const { return m_title; }
    IconButton* deleteButton() const { return m_delete; }

private:
    PointerTracker m_pointer{this};
    StyledLabel* m_title = nullptr;
    IconButton* m_delete = nullptr;
};

} // namespace lirn
