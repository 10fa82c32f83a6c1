#pragma once

#include <QTimer>
#include <QWidget>

namespace lirn {

// A small indeterminate progress circle: a grey arc that turns while the spinner is shown.
class LoadingSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingSpinner(int side, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_turn;
    int m_angle = 0;
};

} // namespace lirn
