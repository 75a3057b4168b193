#include "DesktopExec.h"

#include <algorithm>

namespace {

// The key file's escapes of a string value. An escape it does not name keeps its backslash,
// so that the quoting rules below still see the "\"" and "\$" that entries write.
QString unescapeString(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            out += u'\\';
            out += next;
        }
    }
    return out;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The words of the command line with their quoting undone, or nothing for an open quote. In
// double quotes a backslash escapes '"', '`', '$' and '\' and stands for itself before
// anything else; single quotes and a backslash outside quotes work as in a shell, which is
// how the desktops read lines that leave a reserved character unquoted.
std::optional<QStringList> splitWords(const QString& line) {
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (isBlank(c)) {
            if (inWord) {
                words << word;
                word.clear();
                inWord = false;
            }
            continue;
        }
        inWord = true;
        if (c == u'"') {
            for (++i;; ++i) {
                if (i == line.size()) {
                    return std::nullopt;
                }
                if (line[i] == u'"') {
                    break;
                }
                if (line[i] == u'\\' && i + 1 < line.size() &&
                    QStringView(u"\"`$\\").contains(line[i + 1])) {
                    ++i;
                }
                word += line[i];
            }
        } else if (c == u'\'') {
            const qsizetype end = line.indexOf(u'\'', i + 1);
            if (end < 0) {
                return std::nullopt;
            }
            word += QStringView(line).sliced(i + 1, end - i - 1);
            i = end;
        } else if (c == u'\\' && i + 1 < line.size()) {
            word += line[++i];
        } else {
            word += c;
        }
    }
    if (inWord) {
        words << word;
    }
    return words;
}

// The field codes a desktop entry may hold (freedesktop Desktop Entry format); the deprecated ones
// stand for nothing.
constexpr QStringView kFieldCodes = u"fFuUick%dDnNvm";

bool knownFieldCodes(const QString& word) {
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] == u'%') {
            if (++i == word.size() || !kFieldCodes.contains(word[i])) {
                return false;
            }
        }
    }
    return true;
}

bool onlyEscapedPercents(const QString& word) {
    return !QString(word).remove(QStringLiteral("%%")).contains(u'%');
}

bool isEnv(const QString& word) {
    return word == QLatin1String("env") || word.endsWith(QLatin1String("/env"));
}

// NAME=value, where the name holds no field code: what a field code stands for could leave
// the name empty or put another "=" in it, and env would read a different assignment.
bool isAssignment(const QString& word) {
    const qsizetype equals = word.indexOf(u'=');
    return equals > 0 && !word.startsWith(u'-') && onlyEscapedPercents(word.first(equals));
}

struct Page {
    const QString& path;
    const QString& url;
    const DesktopExec::Entry& entry;
};

// A word with its field codes filled in; opensPage tells whether one of them was the page.
QString expand(const QString& word, const Page& page, bool& opensPage) {
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != u'%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        switch (word[++i].unicode()) {
        case u'u':
        case u'U':
            out += page.url;
            opensPage = true;
            break;
        case u'f':
        case u'F':
            out += page.path;
            opensPage = true;
            break;
        case u'i':
            out += page.entry.icon;
            break;
        case u'c':
            out += page.entry.name;
            break;
        case u'k':
            out += page.entry.location;
            break;
        case u'%':
            out += u'%';
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

std::optional<DesktopExec> DesktopExec::parse(const QString& value) {
    if (value.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    std::optional<QStringList> words = splitWords(unescapeString(value));
    if (!words || words->isEmpty() ||
        !std::all_of(words->cbegin(), words->cend(), knownFieldCodes)) {
        return std::nullopt;
    }
    // env NAME=value ... program: the assignments go to the program's environment. When what
    // follows is no program (nothing, or one of env's own options), env stays the program.
    qsizetype at = 0;
    QStringList assignments;
    while (isEnv(words->at(at))) {
        qsizetype next = at + 1;
        while (next < words->size() && isAssignment(words->at(next))) {
            ++next;
        }
        if (next == words->size() || words->at(next).startsWith(u'-')) {
            break;
        }
        assignments += words->mid(at + 1, next - at - 1);
        at = next;
    }
    DesktopExec exec;
    exec.words_ = words->mid(at);
    exec.assignments_ = assignments;
    const QString& program = exec.words_.first();
    if (program.isEmpty() || program.contains(u'=') || !onlyEscapedPercents(program)) {
        return std::nullopt;
    }
    return exec;
}

QString DesktopExec::program() const {
    return QString(words_.first()).replace(QStringLiteral("%%"), QStringLiteral("%"));
}

DetachedProcess::Command DesktopExec::command(const QString& path, const QString& url,
                                              const Entry& entry) const {
    const Page page{path, url, entry};
    DetachedProcess::Command command;
    command.program = program();
    // The page named in an assignment is not given to the program.
    bool inAssignment = false;
    for (const QString& assignment : assignments_) {
        command.environment << expand(assignment, page, inAssignment);
    }
    bool opensPage = false;
    for (const QString& word : words_.mid(1)) {
        if (word == QLatin1String("%i")) {
            // The icon is two arguments, or none when the entry has no icon.
            if (!entry.icon.isEmpty()) {
                command.arguments << QStringLiteral("--icon") << entry.icon;
            }
            continue;
        }
        const QString expanded = expand(word, page, opensPage);
        // A word of field codes that stand for nothing is no argument at all.
        if (expanded.isEmpty() && !word.isEmpty()) {
            continue;
        }
        command.arguments << expanded;
    }
    if (!opensPage) {
        command.arguments << url;
    }
    return command;
}
