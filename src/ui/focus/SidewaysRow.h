#pragma once

#include <QScrollArea>

namespace lirn {

// A row of chips that scrolls sideways without scroll bars (the wheel scrolls it too); it is as
// tall as its chips. Add the chips to content()'s horizontal layout (spacing 8, 1 px at the ends).
class SidewaysRow : public QScrollArea
{
    Q_OBJECT

public:
    explicit SidewaysRow(QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // As tall as the chips; call after adding or removing some.
    void fitContentHeight();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content = nullptr;
};

} // namespace lirn
