/*
 * Builds the text of freedesktop entry, directory and menu files, and leaves writing them to the
 * caller. A command line is split into words, each word is quoted for the Exec key, and the joined
 * result is escaped once more as a value. Entry and directory values go through EscapeValue, while
 * the menu is XML and uses XML escaping instead. IsWritable is a separate test that the builders
 * don't run themselves.
 */
#include "DesktopEntryText.h"

#include <algorithm>

namespace {

// Quotes only switch the meaning of spaces and are dropped, so a\"b c\"d becomes the single word
// ab cd. An unclosed quote runs to the end, and backslashes are ordinary characters.
QStringList SplitCommandLine(const QString& commandLine) {
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows, so that \"\" yields an empty argument
            // instead of none.
            inWord = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (inWord) {
                words.append(word);
            }
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (inWord) {
        words.append(word);
    }
    return words;
}

QString QuoteExecWord(const QString& word) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // A literal percent sign is written doubled wherever it stands.
    QString escaped = word;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An empty word must be quoted or it would vanish when the words are joined. A percent sign
    // alone needs no quotes: 50% becomes 50%%.
    const bool needsQuotes = word.isEmpty() || std::any_of(word.begin(), word.end(), [](QChar c) {
                                 return reserved.contains(c);
                             });
    if (!needsQuotes) {
        return escaped;
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : escaped) {
        // Inside double quotes these four characters still have a special meaning in an Exec
        // value, so each gets a backslash.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted.append(QLatin1Char('\\'));
        }
        quoted.append(c);
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

} // namespace

QString DesktopEntryText::EscapeValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) {
            escaped.append(QStringLiteral("\\\\"));
        } else if (c == QLatin1Char('\n')) {
            escaped.append(QStringLiteral("\\n"));
        } else if (c == QLatin1Char('\t')) {
            escaped.append(QStringLiteral("\\t"));
        } else if (c == QLatin1Char('\r')) {
            escaped.append(QStringLiteral("\\r"));
        } else {
            escaped.append(c);
        }
    }
    // Readers skip blanks after the equals sign, so a leading space must be written as \\s.
    // Replacing the first is enough, because any further spaces then no longer lead.
    if (escaped.startsWith(QLatin1Char(' '))) {
        escaped.replace(0, 1, QStringLiteral("\\s"));
    }
    return escaped;
}

// Reverses EscapeValue. An unknown escape loses its backslash and keeps its character, which also
// turns a doubled backslash into one; a lone backslash at the end is kept.
QString DesktopEntryText::UnescapeValue(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != QLatin1Char('\\') || i + 1 == value.size()) {
            text.append(value.at(i));
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's':
            text.append(QLatin1Char(' '));
            break;
        case 'n':
            text.append(QLatin1Char('\n'));
            break;
        case 't':
            text.append(QLatin1Char('\t'));
            break;
        case 'r':
            text.append(QLatin1Char('\r'));
            break;
        default:
            text.append(value.at(i));
        }
    }
    return text;
}

// Tells whether the text is free of control characters, noncharacters and unpaired surrogates.
// Tabs and line breaks count as control characters, so they fail here although EscapeValue could
// write them. Empty text passes.
bool DesktopEntryText::IsWritable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // Characters beyond U+FFFF take two units, which are joined and judged as one; a half
        // without its partner falls through and is refused.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (QChar::isSurrogate(c) || QChar::isNonCharacter(c) ||
            QChar::category(c) == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

QString DesktopEntryText::ExecValue(const QString& commandLine) {
    QStringList words = SplitCommandLine(commandLine);
    for (QString& word : words) {
        word = QuoteExecWord(word);
    }
    // Quoting must come before value escaping, as a reader undoes them in the reverse order. The
    // word C:\\a.exe is first quoted as \"C:\\\\a.exe\" and then written as \"C:\\\\\\\\a.exe\",
    // so one backslash ends up as four.
    return EscapeValue(words.join(QLatin1Char(' ')));
}

QString DesktopEntryText::Application(const Item& item) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    // An item without a title is named by its command line, as Program Manager names it.
    const QString& name = item.title.isEmpty() ? item.commandLine : item.title;
    // Each value goes into its own one-placeholder string, so a %1 inside a title is never taken
    // for a placeholder.
    text += QStringLiteral("Name=%1\n").arg(EscapeValue(name));
    text += QStringLiteral("Exec=%1\n").arg(ExecValue(item.commandLine));
    if (!item.iconFile.isEmpty()) {
        text += QStringLiteral("Icon=%1\n").arg(EscapeValue(item.iconFile));
    }
    if (!item.workDir.isEmpty()) {
        text += QStringLiteral("Path=%1\n").arg(EscapeValue(item.workDir));
    }
    text += QStringLiteral("Terminal=false\n");
    return text;
}

QString DesktopEntryText::Directory(const QString& groupName, const QStringList& entryIds) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Directory\nVersion=1.0\n");
    text += QStringLiteral("Name=%1\n").arg(EscapeValue(groupName));
    text += QStringLiteral("X-Progman-Group=%1\n").arg(EscapeValue(groupName));
    QString entries;
    for (const QString& id : entryIds) {
        // Every id is followed by a semicolon, the last one too, as in a.desktop;b.desktop; and
        // nothing is escaped, so an id must not contain a semicolon itself.
        entries += id + QLatin1Char(';');
    }
    text += QStringLiteral("X-Progman-Entries=%1\n").arg(entries);
    return text;
}

// Describes one submenu below Applications that lists exactly the given entries. Names and ids are
// escaped for XML, so an ampersand in a group name can't break the file. Without entries the
// Include element stays empty and matches nothing.
QString DesktopEntryText::Menu(const QString& groupName, const QString& directoryId,
                               const QStringList& entryIds) {
    QString text =
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n");
    text += QStringLiteral("    <Name>%1</Name>\n").arg(groupName.toHtmlEscaped());
    text += QStringLiteral("    <Directory>%1</Directory>\n").arg(directoryId.toHtmlEscaped());
    text += QStringLiteral("    <Include>\n");
    for (const QString& id : entryIds) {
        text += QStringLiteral("      <Filename>%1</Filename>\n").arg(id.toHtmlEscaped());
    }
    text += QStringLiteral("    </Include>\n  </Menu>\n</Menu>\n");
    return text;
}
