#pragma once

#include <QScrollArea>

namespace lirn {

// A row of chips that scrolls sideways without scroll bars (the wheel scrolls it too, while there is
// anything to scroll; a row that fits hands the wheel on); it is as tall as its chips. Add the chips to
// content()'s horizontal layout (spacing 8, 1 px at the ends). An edge beyond which more chips lie fades into
// the sheet's background, so a chip cut there reads as going on rather than as cut short.
class SidewaysRow : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kFadeWidth = 44;

    explicit SidewaysRow(QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // As tall as the chips; call after adding or removing some.
    void fitContentHeight();
    // Whether more chips lie beyond the leading or the trailing edge.
    bool hasMoreBefore() const;
    bool hasMoreAfter() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content = nullptr;
};

} // namespace lirn
