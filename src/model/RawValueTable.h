/*
 * Maps each case of an enumeration to its stored text and back by a linear search over a fixed
 * array of pairs. The array's order is the order allCases returns.
 */
#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace lirn {

// The stored text of each case of an enumeration, in declaration order. Reading accepts exactly
// these texts, case-sensitively.
template<typename Enum, std::size_t N> class RawValueTable
{
public:
    using Entry = std::pair<Enum, const char*>;

    // Being constexpr, a table can be built as a compile-time constant.
    constexpr explicit RawValueTable(std::array<Entry, N> entries)
        : m_entries(entries)
    {}

    QString rawValue(Enum value) const
    {
        for (const Entry& entry : m_entries) {
            // If a case is listed twice, the first entry's text is used.
            if (entry.first == value) {
                return QString::fromLatin1(entry.second);
            }
        }
        // A case missing from the table gives an empty string.
        return {};
    }

    std::optional<Enum> fromRaw(QStringView raw) const
    {
        for (const Entry& entry : m_entries) {
            // The comparison is exact, so "Red" does not match "red".
            if (raw == QLatin1String(entry.second)) {
                return entry.first;
            }
        }
        return std::nullopt;
    }

    QList<Enum> allCases() const
    {
        QList<Enum> cases;
        // N is the entry count, so the list is sized once.
        cases.reserve(qsizetype(N));
        for (const Entry& entry : m_entries) {
            cases.append(entry.first);
        }
        return cases;
    }

private:
    std::array<Entry, N> m_entries;
};

} // namespace lirn
