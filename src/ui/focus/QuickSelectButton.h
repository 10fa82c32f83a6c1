#pragma once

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

    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);
    StyledLabel* titleLabel() const { return m_title; }
    IconButton* deleteButton() const { return m_delete; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    StyledLabel* m_title = nullptr;
    IconButton* m_delete = nullptr;
    std::function<void()> m_onSelect;
    bool m_hovered = false;
};

} // namespace lirn
