#pragma once

#include <QWidget>

namespace lirn {

class StyledLabel;

// A form field with its label over it: the label in the caption font, semibold, in label grey,
// 6 px above the control, which fills the width unless an alignment is given.
class FieldBlock : public QWidget
{
    Q_OBJECT

public:
    FieldBlock(const QString& label, QWidget* control, Qt::Alignment alignment = {},
               QWidget* parent = nullptr);

    StyledLabel* label() const { return m_label; }
    QWidget* control() const { return m_control; }

private:
    StyledLabel* m_label;
    QWidget* m_control;
};

} // namespace lirn
