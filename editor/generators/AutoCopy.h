#pragma once

#include <QString>

// Copying a page's components into the page's folder, where the page refers to them by their
// bare names.
class AutoCopy {
public:
    // The name a component has in the page's folder: its own file name in lower case.
    static QString copied_name(const QString& src);
    // Whether the two files have the same size and modification time, as a copy of one to the
    // other leaves them (a file chosen from the page's own folder is its own copy).
    static bool same_stamp(const QString& a, const QString& b);
    // Copies src to target. The bytes go to a new file beside target, which is renamed over it
    // only once they are all written, so a copy that fails (no room, no permission, a source
    // that cannot be read) leaves a file already there whole. The copy keeps src's
    // modification time, so that choosing src again finds the copy made. Only a regular file is
    // copied: a pipe or a device could hold the program up for ever. The system's reason for a
    // failure, or "".
    static QString copy(const QString& src, const QString& target);
};
