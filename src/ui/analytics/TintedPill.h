#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/TextStyle.h"

#include <QMargins>
#include <QWidget>

#include <optional>

namespace lirn {

// A short text in a capsule: the text in a colour on the same colour at a low opacity, or on a
// fill of its own, optionally outlined (change pills, "max" pills, urgency badges).
class TintedPill : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        qreal pixelSize = 10;
        QFont::Weight weight = QFont::DemiBold;
        AdaptiveColor color;
        qreal tintOpacity = 0.12;
        // Replaces the tint when set.
        std::optional<AdaptiveColor> fill;
        // A 1 px outline along the capsule when set, at the given opacity.
        std::optional<AdaptiveColor> outline;
        qreal outlineOpacity = 1;
        QMargins padding{6, 3, 6, 3};

        // The text on its own colour at 12 %.
        static Look tinted(const AdaptiveColor& color, qreal pixelSize = 10,
                           QFont::Weight weight = QFont::DemiBold,
                           const QMargins& padding = QMargins(6, 3, 6, 3));
    };

    TintedPill(const QString& text, const Look& look, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    const Look& look() const { return m_look; }
    QColor textColor() const;
    QColor fillColor() const;
    QFont textFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    Look m_look;
};

} // namespace lirn
