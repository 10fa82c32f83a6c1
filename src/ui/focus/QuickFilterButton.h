#pragma once

#include "ui/components/SelectionButton.h"

namespace lirn {

// One quick filter of the session filter: its title on the tile fill, or in green on the green tint
// while it is the filter in force. Quick filters in a row share its width.
class QuickFilterButton : public SelectionButton
{
    Q_OBJECT

public:
    QuickFilterButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lirn
