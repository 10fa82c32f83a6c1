#pragma once

#include "model/AdaptiveColor.h"

#include <QAbstractButton>
#include <QColor>

namespace lirn {

// The app's one check box, in two looks:
// - row: a list row's check-off box (goals, habits, tasks), 14 px after 16 px of leading padding
//   that takes clicks too; while checked it is tinted in the row's colour and its tick draws itself
//   in. A click only reports: the row checks it once the store has the change.
// - form: a form's option with its label after the box; a click toggles it, and while checked the
//   box is filled green with an ink tick (white on the green is too faint).
// An empty box is outlined in the control outline, so it can be found on every surface. A double
// click toggles once.
class CheckBox : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Look
    {
        row,
        form,
    };

    // The colours of a checked row box, resolved when it is drawn: the tick, the outline (the tick's
    // colour at an opacity) and the fill.
    struct Tint
    {
        AdaptiveColor tick;
        AdaptiveColor fill;
        double fillOpacity = 0.18;
        double borderOpacity = 0.6;

        // The tick in the colour over a light wash of it.
        static Tint of(const AdaptiveColor& color);
        static Tint of(const QColor& color);
        // A task's: the green tick over a wash of the deep green.
        static Tint task();
        bool operator==(const Tint&) const = default;
    };

    static constexpr int kBoxSide = 14;
    static constexpr int kRowLeading = 16;

    explicit CheckBox(Look look, const QString& label = QString(), QWidget* parent = nullptr);

    void setTint(const Tint& tint);
    // How much of a row box's tick is drawn, 0 to 1.
    double tickProgress() const { return m_tickProgress; }
    void setTickProgress(double progress);
    // Draws the tick in from nothing; the drawing stops when the box goes.
    void drawTickIn();

    // Where the box lies in the button.
    QRectF boxRect() const;
    // The outline of an empty box.
    static QColor emptyOutline();
    // Draws a row's box where a row paints it itself.
    static void paintRowBox(QPainter& painter, const QRectF& box, const Tint& tint, bool checked,
                            double tickProgress);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintFormBox(QPainter& painter) const;

    Look m_look;
    Tint m_tint;
    double m_tickProgress = 1;
};

} // namespace lirn
