#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lirn {

// The bounds a control publishes for a tip to point at, in the host's coordinates. Of several,
// the last published one that is set wins; an unset one never erases an earlier one.
struct OnboardingTipAnchorKey
{
    static std::optional<QRectF> reduce(const std::optional<QRectF>& current,
                                        const std::optional<QRectF>& next);
};

// The outline of a tip bubble: a rounded body with an arrow on its top edge at arrowFraction of
// the width. The arrow's base never reaches into a rounded corner.
struct CalloutShape
{
    qreal arrowFraction = 0.75;
    qreal cornerRadius = 10;
    qreal arrowWidth = 14;
    qreal arrowHeight = 8;

    QPainterPath path(const QRectF& rect) const;
};

// Where a bubble of the given width goes below an anchor: right-aligned with it (never past the
// host's left edge), 8 below it, with the arrow over the anchor's centre, kept within 10 % to 90 %.
struct TipPlacement
{
    QPointF origin;
    qreal arrowFraction = 0.75;

    static std::optional<TipPlacement> below(const std::optional<QRectF>& anchor, qreal width);
    static qreal arrowFractionFor(const QRectF& anchor, qreal x, qreal width);
};

// A one-time tip: a speech bubble with a title, a message and a close button, placed in its host
// under an anchor. It fades and shrinks toward its top-right corner when hidden, and lets clicks
// through then.
class OnboardingTipCallout : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal presence READ presence WRITE setPresence)

public:
    static constexpr qreal kArrowHeight = 8;
    static constexpr qreal kShadowMargin = 14;

    OnboardingTipCallout(const QString& title, const QString& message, qreal width,
                         std::function<void()> onDismiss, QWidget* host);

    // The anchor in the host's coordinates; none hides the bubble.
    void setAnchor(const std::optional<QRectF>& anchor);
    // Shows or hides the bubble with the tip's spring.
    void setTipVisible(bool visible);
    bool isTipVisible() const { return m_visible; }
    qreal arrowFraction() const { return m_arrowFraction; }
    // The bubble's own rectangle in the host (the widget is larger by the shadow's margin).
    QRectF bubbleRect() const;
    QRectF closeButtonRect() const;

    // 0 hidden, 1 shown.
    qreal presence() const { return m_presence; }
    void setPresence(qreal presence);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place();
    qreal bubbleHeight() const;
    // The text column inside the bubble, from the top of the title down.
    QRectF textRect(const QRectF& bubble) const;
    qreal titleHeight(qreal width) const;

    QString m_title;
    QString m_message;
    qreal m_width;
    std::function<void()> m_onDismiss;
    std::optional<QRectF> m_anchor;
    qreal m_arrowFraction = 0.75;
    bool m_visible = false;
    qreal m_presence = 0;
};

} // namespace lirn
