#pragma once

#include "ui/components/TextStyle.h"

#include <QLineEdit>

namespace lirn {

// A one-line text field with a rounded border, in a text style; its colours follow the appearance.
// Its text is always plain.
class RoundedTextField : public QLineEdit
{
    Q_OBJECT

public:
    RoundedTextField(const QString& text, const QString& placeholder, const TextStyle& style,
                     QWidget* parent = nullptr);

private:
    void applyColors();

    TextStyle m_style;
};

} // namespace lirn
