#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;
class UserCommands;

// The custom command file: a header line "Caption<tab>Command<tab>ToolTip", then one line per
// slot (caption, tab, command, tab, tool tip; unused slots as two tabs alone), each ending in
// a carriage return and line feed.
class CommandFile {
public:
    static QByteArray write(const UserCommands& commands);
    // Reads the header and up to one line per slot into the table: an empty or missing line
    // leaves its slot alone, a field whose tab is missing keeps its value. Whatever the file
    // holds, nothing is reported.
    static void read(QIODevice& file, UserCommands& commands);

private:
    // The first `lines` lines of the file, without their breaks (CR LF, LF or CR). A line
    // longer than kLongestLine is read as empty: it is not a command anybody typed, and
    // reading it whole could exhaust memory.
    static QList<QByteArray> read_lines(QIODevice& file, int lines);
    static constexpr qsizetype kLongestLine = 1 << 20;
};
