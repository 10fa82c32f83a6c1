#pragma once

#include "ui/components/TextStyle.h"

#include <QLineEdit>

namespace lirn {

// A one-line text field in the kit's field look and a text style. Its text is always plain.
class RoundedTextField : public QLineEdit
{
    Q_OBJECT

public:
    RoundedTextField(const QString& text, const QString& placeholder, const TextStyle& style,
                     QWidget* parent = nullptr);
};

} // namespace lirn
