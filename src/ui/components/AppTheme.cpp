#include "ui/components/AppTheme.h"

#include "ui/components/Fonts.h"
#include "ui/components/Theme.h"

#include <QApplication>

namespace lirn {

QPalette AppTheme::paletteFor(Appearance appearance)
{
    const QColor panel = Theme::resolve(Theme::kPanelBackground, appearance);
    const QColor text = Theme::resolve(Theme::kPrimaryText, appearance);
    const QColor secondary = Theme::resolve(Theme::kSecondaryText, appearance);
    const QColor muted = Theme::resolve(Theme::kMutedText, appearance);
    const bool dark = appearance == Appearance::dark;
    // Controls and fields stand a little apart from the panel behind them.
    const QColor raised = dark ? panel.lighter(250) : panel.darker(108);
    const QColor accent = dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
    // Selected text and the hovered menu item keep their text colour on a soft blue, as selected
    // text does on the Mac: white on the accent itself reads at under 4.5:1.
    const QColor selection = dark ? QColor(63, 99, 139) : QColor(179, 215, 255);

    QPalette palette;
    palette.setColor(QPalette::Window, panel);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, raised);
    palette.setColor(QPalette::AlternateBase, panel);
    palette.setColor(QPalette::Text, text);
    // Every field's placeholder, here once: a style sheet drops a field's own palette whenever the
    // application's changes.
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Button, raised);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, raised);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, accent);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, secondary);
    }
    return palette;
}

void AppTheme::apply(Appearance appearance)
{
    QApplication::setPalette(paletteFor(appearance));
    // A menu is a window of its own and would take the application's font, not the panel's
    // monospaced design.
    QApplication::setFont(Fonts::font(13), "QMenu");
}

} // namespace lirn
