#pragma once

#include "ui/components/TextStyle.h"

#include <QAbstractButton>

namespace lirn {

// A form's full-width action: an optional symbol and a text, centred on a rounded fill. The whole
// rectangle takes clicks; its text is its accessible name.
class FormButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        // The text's style; its colour is the symbol's too.
        TextStyle style;
        AdaptiveColor fill;
        int verticalPadding = 8;
        // The fill's opacity while the button is disabled.
        qreal disabledFillOpacity = 1;
    };

    static constexpr qreal kCornerRadius = 8;

    FormButton(const QString& symbol, const QString& text, const Look& look, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setContent(const QString& symbol, const QString& text);
    // The fill as drawn now, for the enabled state.
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_symbol;
    Look m_look;
};

} // namespace lirn
