#pragma once

#include "ui/components/TextStyle.h"

#include <QMargins>
#include <QPushButton>

#include <optional>

namespace lirn {

// A button drawn as an optional symbol and a text, centred on a rounded fill, the whole rectangle
// clickable: the forms' Cancel, Save and Delete, the sign-in gate's Login, the focus screens' bar
// buttons. The text is elided to the width given and is the accessible name. Tab reaches it; a
// click leaves the focus where it was.
class FilledButton : public QPushButton
{
    Q_OBJECT

public:
    struct Look
    {
        // The text's style; its colour is the symbol's too.
        TextStyle style;
        AdaptiveColor fill;
        qreal fillOpacity = 1;
        qreal inkOpacity = 1;
        // Drawn before the text; empty for none.
        QString symbol{};
        // 0: the text's size.
        qreal symbolSize = 0;
        // Between the symbol and the text.
        int symbolGap = 6;
        QMargins padding{12, 10, 12, 10};
        // Negative: a capsule.
        qreal cornerRadius = 8;
        // Of the fill while disabled, and of the whole button while held down.
        qreal disabledFillOpacity = 1;
        // The label while the fill is faded: the label's own colour faded with the fill no longer
        // reads, and at full strength it would pass for the live button.
        std::optional<AdaptiveColor> fadedInk{};
        qreal pressedOpacity = 1;
        // Takes the whole width offered instead of its content's.
        bool stretches = true;

        // A form's Cancel: its headline on the control fill.
        static Look cancel();
        // A form's Create, Add or Save: a white headline on green, faded while disabled.
        static Look submit();
        // A panel's full-width action: a symbol and its text in one colour on a tint.
        static Look action(const AdaptiveColor& ink, const AdaptiveColor& fill, const QString& symbol = {});
        // The text alone, as wide as it is ("Cancel", "Back").
        static Look plain(const TextStyle& style);
        // A text on a fill, as wide as it is ("Next", "Open Settings").
        static Look filled(const TextStyle& style, const AdaptiveColor& fill, const QMargins& padding,
                           qreal cornerRadius);

        Look withPadding(int horizontal, int vertical) const;

        bool operator==(const Look&) const = default;
    };

    FilledButton(const QString& text, const Look& look, QWidget* parent = nullptr);
    // A form's stretching button in the style's colours, dimmed while held down.
    FilledButton(const QString& text, const TextStyle& style, const AdaptiveColor& fill,
                 QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    void setLook(const Look& look);
    QString symbol() const { return m_look.symbol; }
    void setContent(const QString& symbol, const QString& text);
    void setDisabledFillOpacity(qreal opacity);

    // As drawn now, disabled or not, in the current appearance.
    QColor fillColor() const;
    QColor inkColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qreal symbolSize() const;
    int symbolWidth() const;

    Look m_look;
};

} // namespace lirn
