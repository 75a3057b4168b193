#pragma once

#include "services/desktop/DetachedProcess.h"

#include <QString>
#include <QStringList>
#include <optional>

// The Exec key of a desktop entry, read as the Desktop Entry specification says: the key
// file's string escapes, then the words with their double quotes and backslash escapes, then
// the field codes, which stay in the words until a page is to be opened. A leading
// "env NAME=value ..." (the form sandboxed packages write) gives its assignments and the real
// program; an env with options of its own stays the program, which still runs as written.
//
// The value comes from a file outside the program: whatever it holds, reading it neither runs
// nor hands on anything but the words it names.
class DesktopExec {
public:
    // What the entry's own field codes stand for: %c, %i and %k.
    struct Entry {
        QString name;
        QString icon;
        QString location;
    };

    // The Exec value as the key file holds it; empty for a line that is no command (an open
    // quote, an unknown field code, no program, a program name holding "=", a NUL).
    static std::optional<DesktopExec> parse(const QString& value);

    // The program as written: a path, or a name to look for on PATH.
    QString program() const;
    // What opens the page at path, whose URL is url: the program, its own arguments with each
    // %u and %U the URL and each %f and %F the path (a line without any of them gets the URL
    // after its own arguments), and the env prefix's assignments. No working folder.
    DetachedProcess::Command command(const QString& path, const QString& url,
                                     const Entry& entry = {}) const;

private:
    DesktopExec() = default;

    // Words after quoting was undone, the field codes still in them; the first is the program.
    QStringList words_;
    QStringList assignments_;
};
