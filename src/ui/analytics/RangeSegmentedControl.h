#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace lirn {

// A segmented control: one checkable segment per label on a rounded control-grey track, the
// chosen one raised. Clicks arrive through group()'s idClicked, also on the chosen segment.
class RangeSegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit RangeSegmentedControl(const QStringList& labels, QWidget* parent = nullptr);

    QButtonGroup* group() const { return m_group; }
    int checkedIndex() const;
    void setCheckedIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* m_group;
};

} // namespace lirn
