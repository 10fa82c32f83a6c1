#pragma once

#include <QColor>
#include <QStringView>

namespace lirn {

// A colour from its stored hexadecimal text ("#007AFF"). Never fails: what cannot be read is
// black, and only the low 24 bits count (an eight-digit text is read as its last six digits, a
// three-digit one is not expanded).
QColor colorFromHex(QStringView text);

} // namespace lirn
