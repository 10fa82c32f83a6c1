#pragma once

#include <QAbstractButton>

namespace lirn {

// One quick filter of the session filter: its title on the tile fill, or in green on the green tint
// while it is the filter in force. Quick filters in a row share its width.
class QuickFilterButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(qreal selection READ selection WRITE setSelection)

public:
    QuickFilterButton(const QString& title, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // 0 unselected, 1 selected; in between while the change animates.
    qreal selection() const { return m_selection; }
    void setSelection(qreal selection);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected = false;
    qreal m_selection = 0;
};

} // namespace lirn
