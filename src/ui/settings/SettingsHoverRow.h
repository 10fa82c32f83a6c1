#pragma once

#include "ui/components/PointerTracker.h"

#include <QAbstractButton>

class QHBoxLayout;

namespace lirn {

// A settings row whose whole padded rectangle is its hit and hover region: while the pointer is
// over it, the hover fill fades in with a spring, trimmed by the corners of the card it sits in.
class SettingsHoverRow : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 16;
    static constexpr int kVerticalPadding = 10;

    explicit SettingsHoverRow(QWidget* parent = nullptr);

    bool isHovered() const { return m_pointer.isHovered(); }
    // 0 at rest, 1 hovered; in between while the fill fades.
    qreal hoverProgress() const { return m_pointer.hoverProgress(); }
    void setHoverProgress(qreal progress) { m_pointer.setHoverProgress(progress); }

protected:
    // The row's content, inside the padding.
    QHBoxLayout* content() const { return m_content; }

    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_content;
    PointerTracker m_pointer{this};
};

} // namespace lirn
