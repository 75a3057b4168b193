#include "UrlFile.h"

#include "services/files/FileBytes.h"
#include "services/files/FileCodec.h"

#include <QFile>
#include <QStringList>

namespace {

const QString kShortcutSection = QStringLiteral("[InternetShortcut]");
const QString kDesktopGroup = QStringLiteral("[Desktop Entry]");

// A desktop entry's string value with its escapes undone.
QString unescaped(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

// The value of key in the group that starts with header; "" when there is none. Keys of a
// shortcut are compared whatever their case, as the system that writes them does; keys of a
// desktop entry exactly, as its format says.
QString value_in_group(const QStringList& lines, const QString& header, const QString& key,
                       Qt::CaseSensitivity keyCase) {
    bool inside = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            inside = trimmed == header;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (inside && equals > 0 && trimmed.left(equals).trimmed().compare(key, keyCase) == 0) {
            return trimmed.mid(equals + 1).trimmed();
        }
    }
    return {};
}

} // namespace

QString UrlFile::address_in(const QByteArray& start) {
    QByteArray bytes = start;
    // A line cut off by the read limit is no line.
    if (bytes.size() >= kReadLimit) {
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    QStringList lines = FileCodec::decode(bytes).text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    // The shortcut's own layout: the address is the second line after its four-character key.
    if (lines.size() >= 2 && lines[0] == kShortcutSection &&
        lines[1].startsWith(QLatin1String("URL="), Qt::CaseInsensitive)) {
        return lines[1].mid(4);
    }
    if (QString url =
            value_in_group(lines, kShortcutSection, QStringLiteral("URL"), Qt::CaseInsensitive);
        !url.isEmpty()) {
        return url;
    }
    if (value_in_group(lines, kDesktopGroup, QStringLiteral("Type"), Qt::CaseSensitive) ==
        QLatin1String("Link")) {
        return unescaped(
            value_in_group(lines, kDesktopGroup, QStringLiteral("URL"), Qt::CaseSensitive));
    }
    return {};
}

QString UrlFile::read_url(const QString& path) {
    QFile file;
    if (!FileBytes::open(file, path).isEmpty()) {
        return path;
    }
    const QString address = address_in(file.read(kReadLimit));
    return address.isEmpty() ? path : address;
}
