/*
 * Reads a .desktop file's [Desktop Entry] group by hand. load refuses unreadable or oversized
 * files and passes the bytes to parse. parse collects the first value of each key in the group,
 * then unescapes strings, splits the Categories list, picks the localised Name and reads the
 * boolean flags. execProgram splits Exec into quoted words and skips a leading env and its
 * assignments to find the program.
 */
#include "platform/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace lirn::platform {

namespace {

// Desktop files are small; a huge one is not a desktop file.
constexpr qint64 kMaxEntryBytes = 1024 * 1024;

// Header lines are compared after trimming, so this must match the whole header exactly.
const QString kGroup = QStringLiteral("[Desktop Entry]");

// Expands the value escapes: "a\sb" gives "a b".
QString unescape(QStringView value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash as the last character has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        // The index skips past the escaped character, so "\\\\" yields a single backslash and does
        // not start a second escape.
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            result.append(QLatin1Char(' '));
            break;
        case 'n':
            result.append(QLatin1Char('\n'));
            break;
        case 't':
            result.append(QLatin1Char('\t'));
            break;
        case 'r':
            result.append(QLatin1Char('\r'));
            break;
        default: // "\\", "\;" and unknown escapes keep the character itself
            result.append(next);
        }
    }
    return result;
}

// A ";"-separated list in which "\;" is a literal semicolon.
QStringList splitList(QStringView value)
{
    QStringList items;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Only "\;" is handled here; any other backslash is kept as written.
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size() && value[i + 1] == QLatin1Char(';')) {
            current.append(QLatin1Char(';'));
            ++i;
        } else if (value[i] == QLatin1Char(';')) {
            // For example, "Game;Puzzle;" yields "Game", "Puzzle" and a trailing empty item.
            items.append(current);
            current.clear();
        } else {
            current.append(value[i]);
        }
    }
    items.append(current);
    // Empty items from a trailing or doubled ";" are dropped.
    items.removeAll(QString());
    return items;
}

// The key/value lines of the [Desktop Entry] group; nothing when the file has no such group.
std::optional<QHash<QString, QString>> readGroup(const QString& text)
{
    QHash<QString, QString> values;
    bool inGroup = false;
    bool sawGroup = false;
    // A "\r" left by CRLF line endings is removed by the trim below.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            // Any other header ends the group, and a later repeat of [Desktop Entry] resumes it.
            inGroup = line == kGroup;
            sawGroup = sawGroup || inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without "=", or with nothing before it, are skipped.
        if (!inGroup || equals <= 0) {
            continue;
        }
        // The key is trimmed, so "Name = x" and "Name=x" give the same key.
        const QString key = line.left(equals).trimmed().toString();
        // The first occurrence of a key counts.
        if (!values.contains(key)) {
            values.insert(key, line.mid(equals + 1).trimmed().toString());
        }
    }
    // A group that is present but empty still gives an empty map, not nothing.
    if (!sawGroup) {
        return std::nullopt;
    }
    return values;
}

QString localized(const QHash<QString, QString>& values, const QString& key, const QString& locale)
{
    // For "de_DE" the language is "de". A locale without "_" gives the same string twice, which
    // only repeats a lookup.
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    for (const QString& candidate : {locale, language}) {
        const auto it = values.constFind(QStringLiteral("%1[%2]").arg(key, candidate));
        // An empty candidate is skipped, so an empty locale falls straight to the plain key.
        if (!candidate.isEmpty() && it != values.constEnd()) {
            return unescape(*it);
        }
    }
    // A missing key gives an empty string.
    return unescape(values.value(key));
}

bool flag(const QHash<QString, QString>& values, const QString& key)
{
    // Only the exact lowercase "true" counts; any other value is false.
    return values.value(key) == QLatin1String("true");
}

// The words of an Exec line: separated by spaces, a word in double quotes may hold spaces and
// backslash-escaped quotes.
QStringList execWords(QStringView exec)
{
    QStringList words;
    QString current;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // A backslash escapes only inside quotes; outside them it is kept as an ordinary
        // character.
        if (quoted && c == QLatin1Char('\\') && i + 1 < exec.size()) {
            current.append(exec[++i]);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Marking a word here lets an empty "" pair still count as a word.
            inWord = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (inWord) {
                words.append(current);
            }
            current.clear();
            inWord = false;
        } else {
            current.append(c);
            inWord = true;
        }
    }
    if (inWord) {
        words.append(current);
    }
    return words;
}

} // namespace

QString DesktopEntry::execProgram() const
{
    QStringList words = execWords(exec);
    // Comparing the file name also catches "/usr/bin/env". For example, "env FOO=1 app %U" gives
    // "app".
    if (!words.isEmpty() && QFileInfo(words.first()).fileName() == QLatin1String("env")) {
        words.removeFirst();
        while (!words.isEmpty() && words.first().contains(QLatin1Char('='))) {
            words.removeFirst();
        }
    }
    return words.isEmpty() ? QString() : words.first();
}

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray& content, const QString& locale,
                                                QString* error)
{
    const auto values = readGroup(QString::fromUtf8(content));
    if (!values) {
        if (error) {
            *error = QStringLiteral("no [Desktop Entry] group");
        }
        return std::nullopt;
    }
    DesktopEntry entry;
    entry.type = values->value(QStringLiteral("Type"));
    entry.name = localized(*values, QStringLiteral("Name"), locale);
    entry.icon = unescape(values->value(QStringLiteral("Icon")));
    entry.categories = splitList(values->value(QStringLiteral("Categories")));
    entry.startupWMClass = unescape(values->value(QStringLiteral("StartupWMClass")));
    // Exec is unescaped before execWords sees it, so its quotes and backslashes are those left
    // after value unescaping.
    entry.exec = unescape(values->value(QStringLiteral("Exec")));
    entry.tryExec = unescape(values->value(QStringLiteral("TryExec")));
    entry.noDisplay = flag(*values, QStringLiteral("NoDisplay"));
    entry.hidden = flag(*values, QStringLiteral("Hidden"));
    // Enabled unless the key reads exactly "false"; a missing key counts as enabled.
    entry.autostartEnabled =
        values->value(QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1String("false");
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::load(const QString& path, const QString& id, const QString& locale,
                                               QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = file.errorString();
        }
        return std::nullopt;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > kMaxEntryBytes) {
        if (error) {
            *error = QStringLiteral("file too large");
        }
        return std::nullopt;
    }
    // A parse failure leaves its own message in error.
    auto entry = parse(file.readAll(), locale, error);
    if (entry) {
        // id and path come only from here; parse alone leaves them empty.
        entry->id = id;
        entry->path = path;
    }
    return entry;
}

} // namespace lirn::platform
