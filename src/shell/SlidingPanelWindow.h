#pragma once

#include "shell/ShellPanel.h"

#include <QPointer>

#include <functional>

class QVariantAnimation;

namespace lirn {

// A side panel: a borderless window beside the main panel whose content is uncovered from its
// left edge to its right (reveal) and covered again from the right (retract).
class SlidingPanelWindow : public ShellPanel
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 30;
    static constexpr int kSlideDurationMs = 180;

    // Takes ownership of the content.
    SlidingPanelWindow(const QString& id, QWidget* content, QWidget* parent = nullptr);

    const QString& id() const { return m_id; }
    QWidget* content() const { return m_content; }

    // The uncovered width, from the left edge.
    int revealedWidth() const { return m_revealedWidth; }
    void reveal();
    // Covers the panel up, then runs done (not when the window is destroyed before).
    void retract(std::function<void()> done);
    bool isSliding() const;

protected:
    QRegion bodyShape() const override;

private:
    void slide(int from, int to, std::function<void()> done);
    void setRevealedWidth(int width);

    QString m_id;
    QWidget* m_content;
    int m_revealedWidth;
    QPointer<QVariantAnimation> m_slide;
};

} // namespace lirn
