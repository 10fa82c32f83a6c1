/*
 * Gives a text field the body font and a themed style sheet. It runs the styling again whenever
 * the appearance changes, because each call resolves the colours to fixed hex values.
 */
#include "ui/habits/FormFieldStyle.h"

#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPalette>
#include <QWidget>

namespace lirn {

namespace {

QString css(const AdaptiveColor& color)
{
    return Theme::resolve(color).name(QColor::HexArgb);
}

void restyle(QWidget* field)
{
    // The selector is the field's own class name, so the rule applies to widgets of that class and
    // not to other child widgets the field may hold.
    const QString type = QString::fromLatin1(field->metaObject()->className());
    field->setStyleSheet(
        QStringLiteral("%1 { background-color: %2; color: %3; border: 1px solid %4; "
                       "border-radius: 6px; padding: 3px 5px; }")
            .arg(type, css(Theme::kCardFill), css(Theme::kPrimaryText), css(Theme::kHairline)));
    QPalette colors = field->palette();
    colors.setColor(QPalette::PlaceholderText, Theme::resolve(Theme::kMutedText));
    field->setPalette(colors);
}

} // namespace

void FormFieldStyle::apply(QWidget* field)
{
    field->setFont(TextStyles::body().font());
    restyle(field);
    Theme::onAppearanceChange(field, [field] { restyle(field); });
}

} // namespace lirn
