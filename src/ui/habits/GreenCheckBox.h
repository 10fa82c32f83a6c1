#pragma once

#include <QAbstractButton>

namespace lirn {

// A check box tinted green: a rounded box, filled green with a white tick when on, then its label.
class GreenCheckBox : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kBoxSide = 14;

    explicit GreenCheckBox(const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lirn
