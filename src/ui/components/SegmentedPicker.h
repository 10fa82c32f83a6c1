#pragma once

#include <QStringList>
#include <QWidget>

namespace lirn {

class StyledLabel;

// A segmented picker with its title shown before it: one segment per option, exactly one chosen.
// A click on a segment chooses it; the arrow keys move the choice while the picker has focus.
class SegmentedPicker : public QWidget
{
    Q_OBJECT

public:
    SegmentedPicker(const QString& title, const QStringList& options, int currentIndex,
                    QWidget* parent = nullptr);

    int currentIndex() const { return m_current; }
    // The owner's write: shown at once, not reported back.
    void setCurrentIndex(int index);
    const QStringList& options() const { return m_options; }
    // The segment's rectangle in the picker's coordinates.
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;

signals:
    // A choice made by the user.
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect trackRect() const;
    void choose(int index);

    StyledLabel* m_title;
    QStringList m_options;
    int m_current;
};

} // namespace lirn
