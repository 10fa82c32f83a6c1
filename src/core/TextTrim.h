#pragma once

#include <QString>

namespace lirn {

// Trimming of what the user typed.
class TextTrim
{
public:
    // Without the spaces (Unicode space separators) and tabs at both ends; line breaks stay.
    static QString spacesAndTabs(const QString& text);
};

} // namespace lirn
