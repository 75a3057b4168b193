#pragma once

#include <QString>

// The small path operations every part of the program uses on file names. The separator is
// the host's "/".
class PathNames {
public:
    // Folder part: "/pages/a.htm" gives "/pages"; a name without a folder part (no separator,
    // or only one in first place) is returned unchanged, which is how callers tell.
    static QString get_path(const QString& s);
    // File-name part: the characters after the last separator.
    static QString strip_path(const QString& s);
    // The Open/Save filter that fits a name: 1 "html", 2 ".cgi", 3 ".txt", else 4.
    static int get_filterindex(const QString& s);
    // The filter list of the Open and Save dialogs.
    static const QString kFilter;
};
