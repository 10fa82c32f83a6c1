#pragma once

#include <QLayout>
#include <QList>

namespace lirn {

// Lays items out left to right at their size hints and wraps onto a new row when the next item
// would overflow the right edge; rows sit `spacing` apart and are as tall as their tallest item.
// An item is never shrunk or split: one wider than the width starts its own row and sticks out.
// Its height follows its width (heightForWidth); its size hint is one row holding every item.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    // The measured size for an available width (a negative width: unbounded, one row).
    QSize sizeThatFits(int availableWidth) const;
    // Where each item goes within bounds, in item order.
    QList<QRect> placements(const QRect& bounds) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> m_items;
};

} // namespace lirn
