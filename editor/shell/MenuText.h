#pragma once

#include <QString>

// Names that the user gave (file names, document captions) as menu item texts. A menu reads
// "&" as the mark of the access key and a tab as the start of the shortcut column; a name
// holding either must still show as it is.
class MenuText {
public:
    // The name with each "&" doubled and each control character (tab, line feed, ...) shown
    // as its visible picture (U+2409 for a tab).
    static QString of(const QString& name);
};
