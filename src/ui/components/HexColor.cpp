#include "ui/components/HexColor.h"

#include <limits>
#include <optional>

namespace lirn {

namespace {

bool isLetterOrDigit(QChar c)
{
    return c.isLetterOrNumber();
}

QStringView trimmedToLettersAndDigits(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && !isLetterOrDigit(text[begin])) {
        ++begin;
    }
    while (end > begin && !isLetterOrDigit(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

std::optional<int> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return std::nullopt;
}

// Reads hexadecimal digits from the start, after an optional 0x; a number too large for 64 bits
// saturates, as the platform's scanner does.
quint64 scanHex(QStringView text)
{
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X') && hexDigit(text[2])) {
        text = text.mid(2);
    }
    quint64 value = 0;
    for (const QChar c : text) {
        const std::optional<int> digit = hexDigit(c);
        if (!digit) {
            break;
        }
        if (value > (std::numeric_limits<quint64>::max() >> 4)) {
            value = std::numeric_limits<quint64>::max();
            continue;
        }
        value = (value << 4) | quint64(*digit);
    }
    return value;
}

} // namespace

QColor colorFromHex(QStringView text)
{
    const quint64 value = scanHex(trimmedToLettersAndDigits(text));
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

} // namespace lirn
