#pragma once

#include <QWidget>

namespace lirn {

// The faint full-width rule between a card's blocks and under the range control: a 1 px line of
// the text colour at 15 %, with optional space above and below.
class AnalyticsDivider : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kOpacity = 0.15;

    explicit AnalyticsDivider(int verticalPadding = 0, QWidget* parent = nullptr);

    QColor lineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_padding;
};

} // namespace lirn
