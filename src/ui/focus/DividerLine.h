#pragma once

#include <QWidget>

namespace lirn {

// The 1 px divider between the blocks of a focus panel, in the control fill.
class DividerLine : public QWidget
{
    Q_OBJECT

public:
    explicit DividerLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lirn
