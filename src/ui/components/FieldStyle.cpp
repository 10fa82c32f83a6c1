#include "ui/components/FieldStyle.h"

#include "ui/components/Theme.h"

#include <QEvent>
#include <QMetaObject>
#include <QPalette>
#include <QWidget>

namespace lirn {

namespace {

// The Qt class the field is, or derives from: the style sheet names it so that it reaches neither
// the field's own parts (a text edit's viewport) nor any widget placed in it.
QString qtClassName(const QWidget* field)
{
    const QMetaObject* type = field->metaObject();
    while (type->superClass() && !QByteArray(type->className()).startsWith('Q')) {
        type = type->superClass();
    }
    return QString::fromLatin1(type->className());
}

void restyle(QWidget* field, const TextStyle& style, const FieldStyle::Look& look)
{
    const QString type = qtClassName(field);
    field->setStyleSheet(QStringLiteral("%1 { background-color: %2; color: %3; border: 1px solid %4; "
                                        "border-radius: %5px; padding: %6px %7px; }"
                                        "%1:focus { border: 1px solid %8; }")
                             .arg(type, Theme::cssColor(Theme::resolve(Theme::kCardFill)),
                                  Theme::cssColor(Theme::resolve(style.color)),
                                  Theme::cssColor(Theme::resolve(Theme::kControlOutline)))
                             .arg(look.cornerRadius)
                             .arg(look.paddingY)
                             .arg(look.paddingX)
                             .arg(Theme::cssColor(Theme::resolve(Theme::kGreen, 0.6))));
}

// A style sheet that sets the text colour gives the placeholder that colour at half strength, too
// faint on a light card, and sets it again whenever the palette changes: the field's own palette
// takes the muted grey back each time.
class PlaceholderColor : public QObject
{
public:
    explicit PlaceholderColor(QWidget* field)
        : QObject(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::Polish) {
            auto* field = static_cast<QWidget*>(watched);
            const QColor muted = Theme::resolve(Theme::kMutedText);
            if (field->palette().color(QPalette::PlaceholderText) != muted) {
                QPalette colors = field->palette();
                colors.setColor(QPalette::PlaceholderText, muted);
                field->setPalette(colors);
            }
        }
        return false;
    }
};

} // namespace

void FieldStyle::apply(QWidget* field, const TextStyle& style, const Look& look)
{
    field->setFont(style.font());
    restyle(field, style, look);
    keepMutedPlaceholder(field);
    Theme::onAppearanceChange(field, [field, style, look] { restyle(field, style, look); });
}

void FieldStyle::keepMutedPlaceholder(QWidget* field)
{
    new PlaceholderColor(field);
}

} // namespace lirn
