#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// Identifiers as stored and sent: 36 characters, upper case, no braces.
class UuidText
{
public:
    static QString format(const QUuid& id);
    // Accepts exactly the 8-4-4-4-12 hexadecimal form, in either letter case; no braces.
    static std::optional<QUuid> parse(QStringView text);
    static bool isCanonical(QStringView text);
    static QUuid create();
};

} // namespace lirn
