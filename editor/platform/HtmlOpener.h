#pragma once

#include <QString>

// The command line of the desktop's default application for HTML pages, found the freedesktop
// way (mimeapps.list "Default Applications" for text/html, then the desktop entry's Exec key),
// with its program made an absolute path where it can be found on PATH. Empty when none is set.
class HtmlOpener {
public:
    static QString registeredCommand();
};
