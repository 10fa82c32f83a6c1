#pragma once

#include "ui/components/TextStyle.h"

#include <QAbstractButton>
#include <QMargins>

#include <optional>

namespace lirn {

// A text as a button without a bezel: bare ("Cancel", "Back") or on a rounded fill ("Next",
// "Open Settings"). Its whole rectangle takes clicks; its text is its accessible name.
class TextButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        TextStyle style;
        std::optional<AdaptiveColor> fill;
        QMargins padding;
        qreal cornerRadius = 0;

        // The text alone.
        static Look plain(const TextStyle& style);
        // White or coloured text on a fill.
        static Look filled(const TextStyle& style, const AdaptiveColor& fill, const QMargins& padding,
                           qreal cornerRadius);
    };

    TextButton(const QString& text, const Look& look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

} // namespace lirn
