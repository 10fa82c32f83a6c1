#include "ui/components/RoundedTextField.h"

#include "ui/components/Theme.h"

namespace lirn {

RoundedTextField::RoundedTextField(const QString& text, const QString& placeholder, const TextStyle& style,
                                   QWidget* parent)
    : QLineEdit(text, parent)
    , m_style(style)
{
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setFont(style.font());
    applyColors();
    Theme::onAppearanceChange(this, [this] { applyColors(); });
}

void RoundedTextField::applyColors()
{
    setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3; "
                                 "border-radius: 6px; padding: 4px 6px; }"
                                 "QLineEdit:focus { border: 1px solid %4; }")
                      .arg(Theme::cssColor(Theme::resolve(Theme::kCardFill)),
                           Theme::cssColor(Theme::resolve(m_style.color)),
                           Theme::cssColor(Theme::resolve(Theme::kControlOutline)),
                           Theme::cssColor(Theme::resolve(Theme::kGreen, 0.6))));
    QPalette colors = palette();
    colors.setColor(QPalette::PlaceholderText, Theme::resolve(Theme::kMutedText));
    setPalette(colors);
}

} // namespace lirn
