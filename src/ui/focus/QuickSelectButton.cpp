/*
 * Builds a preset chip: a label and a hidden delete cross in a padded row. The pointer tracker
 * turns a click on the chip into onSelect, and its hover changes into the cross's visibility.
 */
#include "ui/focus/QuickSelectButton.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>

namespace lirn {

QuickSelectButton::QuickSelectButton(const QString& title, std::function<void()> onSelect,
                                     std::function<void()> onDelete, QWidget* parent)
    : RoundedFill(Theme::kControlFill, 8, 1, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    auto* row = BoxLayouts::row(this, {10, 5, 10, 5}, 4);
    m_title = new StyledLabel(
        title, TextStyles::caption().withWeight(QFont::Medium).withColor(Theme::kSecondaryText), this);
    // The label lets mouse events through, so a click on the name reaches the chip's tracker.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setElided(false);
    row->addWidget(m_title);
    m_delete = new IconButton(
        QStringLiteral("xmark"), tr("Delete Preset"),
        IconButton::Look::bare(10, 8, QFont::Bold, Theme::kMutedText, Theme::kSecondaryText), this);
    m_delete->setVisible(false);
    connect(m_delete, &IconButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
    row->addWidget(m_delete);
    m_pointer.takeClicks();
    connect(&m_pointer, &PointerTracker::clicked, this, [onSelect = std::move(onSelect)] { onSelect(); });
    // The hover flag goes straight to setVisible, so the cross shows on enter and hides on leave.
    connect(&m_pointer, &PointerTracker::hoveredChanged, m_delete, &QWidget::setVisible);
}

} // namespace lirn
