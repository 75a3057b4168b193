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
    // A reference to a file as pages write it: a leading drive prefix ("C:") is dropped, the
    // rest kept. Only a letter and a colon in first place are a drive; a colon further on is part
    // of a name.
    static QString Revise_filename(const QString& p);
    // The Open/Save filter that fits a name: 1 "html", 2 ".cgi", 3 ".txt", else 4.
    static int get_filterindex(const QString& s);
    // The filter list of the Open and Save dialogs.
    static const QString kFilter;
};
