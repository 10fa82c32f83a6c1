#pragma once

#include <QWidget>

namespace lirn {

// The habit panels' 1 px divider in control grey, full width.
class HabitDivider : public QWidget
{
    Q_OBJECT

public:
    explicit HabitDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lirn
