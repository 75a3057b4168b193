#pragma once

#include "services/desktop/DetachedProcess.h"

#include <QByteArray>
#include <QString>
#include <chrono>

// The temporary page a preview writes beside the document, and what the browser is given.
class PreviewPage {
public:
    // A browser that ends with a failure status this soon after its start showed nothing (a
    // launcher that cannot find the browser, a browser that cannot run here): the user is
    // told. One that ends later was closed by the user, whatever its status.
    static constexpr std::chrono::milliseconds kGivesUpWithin{3000};

    struct Result {
        // The name written, or on failure the name that could not be written.
        QString path;
        // The system's reason, or "" when the page was written.
        QString error;
    };
    // Writes bytes under the first name ~tempN.htm (N = 0, 1, 2, ...) in folder that no file
    // holds yet. A file that appears under that name meanwhile is left alone and the next
    // number is taken.
    static Result write(const QString& folder, const QByteArray& bytes);
    // The file URL of path, encoded, so that every character of a folder name (blanks, quotes,
    // "#", "%") reaches the browser as part of the one path.
    static QString url(const QString& path);
    // What starts program on the page at path: a slot that names a desktop entry (a browser
    // chosen from the installed ones) and the desktop's own browser the way the entry says,
    // with the arguments and environment it names; any other program with the page's URL alone.
    static DetachedProcess::Command command(const QString& program, const QString& path);
    // The same for a page the browser is given as an address: a live page, which has no file
    // (the address stands for the file where an entry asks for one).
    static DetachedProcess::Command commandFor(const QString& program, const QString& file,
                                               const QString& address);
    // A slot is usable when it names an existing regular file the user may run, or a desktop
    // entry whose program is there.
    static bool usable(const QString& program);
    // Whether the slot holds a desktop entry rather than a program.
    static bool isEntry(const QString& slot);
    // What the menus call the slot's browser: its entry's name (the desktop's own browser's
    // too), else the program's file name; "" for an empty slot.
    static QString name(const QString& slot);
    // The browser chooser's filter: programs first, then every file.
    static QString program_filter();
};
