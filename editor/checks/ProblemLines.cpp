/*
 * Turns findings into lines of bytes and back, so that they can pass between processes. Writing
 * escapes the two free-text fields, which leaves raw tabs and line feeds as separators only;
 * reading can therefore split first and unescape afterwards. The reader checks each line whole
 * before it keeps the finding, and stops at the first that fails.
 */
#include "checks/ProblemLines.h"

#include <QList>

namespace {

// Working on single UTF-8 bytes is sound, since the three escaped characters are ASCII and never
// occur inside a longer sequence.
QByteArray escaped(const QString& field) {
    QByteArray out;
    for (const char c : field.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// false when the field holds a backslash that begins no escape.
bool unescaped(const QByteArray& field, QString* out) {
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            bytes += field[i];
            continue;
        }
        // Steps onto the byte after the backslash, so an escaped backslash followed by "t" gives a
        // backslash and a "t", not a tab.
        if (++i >= field.size()) {
            return false;
        }
        switch (field[i]) {
        case '\\':
            bytes += '\\';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'n':
            bytes += '\n';
            break;
        default:
            return false;
        }
    }
    *out = QString::fromUtf8(bytes);
    return true;
}

// read() accepts exactly these three letters, so a new severity needs a change in both places.
char letter(Problem::Severity s) {
    switch (s) {
    case Problem::Severity::Error:
        return 'E';
    case Problem::Severity::Warning:
        return 'W';
    case Problem::Severity::Info:
        break;
    }
    return 'I';
}

} // namespace

QByteArray ProblemLines::write(const Problems& problems) {
    QByteArray out;
    for (const Problem& p : problems) {
        // The file is not written, so findings read back have an empty one.
        out += QByteArray::number(p.line) + '\t' + QByteArray::number(p.column) + '\t' +
               letter(p.severity) + '\t' + escaped(p.kind) + '\t' + escaped(p.message) + '\n';
    }
    return out;
}

Problems ProblemLines::read(const QByteArray& bytes) {
    Problems problems;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', from);
        // Without its line feed a line may be cut short, even if it looks complete.
        if (end < 0) {
            break;
        }
        const QList<QByteArray> fields = bytes.mid(from, end - from).split('\t');
        from = end + 1;
        if (fields.size() != 5 || fields[2].size() != 1) {
            break;
        }
        Problem p;
        bool lineOk = false;
        bool columnOk = false;
        p.line = fields[0].toInt(&lineOk);
        p.column = fields[1].toInt(&columnOk);
        const char s = fields[2][0];
        // Line and column may be 0, and the message may be empty, but a finding without a kind
        // could not be hidden and is refused.
        if (!lineOk || !columnOk || p.line < 0 || p.column < 0 ||
            (s != 'E' && s != 'W' && s != 'I') || !unescaped(fields[3], &p.kind) ||
            !unescaped(fields[4], &p.message) || p.kind.isEmpty()) {
            break;
        }
        p.severity = s == 'E'   ? Problem::Severity::Error
                     : s == 'W' ? Problem::Severity::Warning
                                : Problem::Severity::Info;
        problems << p;
    }
    return problems;
}
