/*
 * Turns the table of user commands into tab-separated UTF-8 text and reads such text back into it.
 * Writing flattens line breaks inside fields, so that a slot takes one line. Reading first cuts
 * the file into raw byte lines, bounded in number and length, then decodes each one and fills the
 * slot at the matching position.
 */
#include "CommandFile.h"

#include "services/files/FileCodec.h"
#include "tags/UserCommands.h"

#include <QIODevice>

namespace {

// A tab or a line break inside a field would shift every later field and slot of the file.
QString field(QString text) {
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            c = u' ';
        }
    }
    return text;
}

} // namespace

QByteArray CommandFile::write(const UserCommands& commands) {
    QString text = QStringLiteral("Caption\tCommand\tToolTip\r\n");
    for (const UserCommands::Entry& entry : commands.entries) {
        // The tool tip is the rest of its line when read back, so its tabs survive.
        QString tooltip = entry.tooltip;
        tooltip.replace(u'\r', u' ').replace(u'\n', u' ');
        text += field(entry.caption) + u'\t' + field(entry.command) + u'\t' + tooltip +
                QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QList<QByteArray> CommandFile::read_lines(QIODevice& file, int lines) {
    QList<QByteArray> result;
    QByteArray line;
    bool tooLong = false;
    // Kept across chunks, so that a CR ending one chunk and an LF starting the next still count as
    // one break.
    bool afterCr = false;
    auto finish = [&] {
        result << (tooLong ? QByteArray() : line);
        line.clear();
        tooLong = false;
    };
    while (result.size() < lines) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty()) {
            break;
        }
        for (const char c : chunk) {
            if (result.size() >= lines) {
                break;
            }
            if (afterCr && c == '\n') {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                finish();
            } else if (line.size() < kLongestLine) {
                line += c;
            } else {
                // The rest of an overlong line is dropped but still read up to its break, so later
                // lines keep their slots.
                tooLong = true;
            }
        }
    }
    // A last line without a break still counts, while a file ending in a break gets no extra empty
    // line.
    if (result.size() < lines && (!line.isEmpty() || tooLong)) {
        finish();
    }
    return result;
}

void CommandFile::read(QIODevice& file, UserCommands& commands) {
    const QList<QByteArray> lines = read_lines(file, UserCommands::kSlots + 1);
    // The header line is read and set aside, whatever it holds.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = FileCodec::decode(lines[i]).text;
        if (line.isEmpty()) {
            continue;
        }
        UserCommands::Entry& entry = commands.entries.at(static_cast<size_t>(i - 1));
        const qsizetype first = line.indexOf(u'\t');
        const qsizetype second = first >= 0 ? line.indexOf(u'\t', first + 1) : -1;
        if (first >= 0) {
            entry.caption = line.left(first);
        }
        // An unused slot's two tabs give first = 0 and second = 1, so all three fields become
        // empty and the entry is cleared.
        if (second >= 0) {
            entry.command = line.mid(first + 1, second - first - 1);
            entry.tooltip = line.mid(second + 1);
        } else {
            entry.tooltip = line;
        }
    }
}
