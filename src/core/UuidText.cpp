#include "core/UuidText.h"

#include <QRegularExpression>

namespace lirn {

QString UuidText::format(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> UuidText::parse(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != u"00000000-0000-0000-0000-000000000000") {
        return std::nullopt;
    }
    return id;
}

bool UuidText::isCanonical(QStringView text)
{
    const auto id = parse(text);
    return id && format(*id) == text;
}

QUuid UuidText::create()
{
    return QUuid::createUuid();
}

} // namespace lirn
