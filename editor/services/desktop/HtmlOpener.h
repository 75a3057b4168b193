#pragma once

#include "services/desktop/DesktopExec.h"

#include <QString>
#include <optional>

// The desktop's default application for HTML pages, found the freedesktop way (mimeapps.list
// "Default Applications" for text/html, then the desktop entry's Exec key), with its program
// made an absolute path where it can be found on PATH.
class HtmlOpener {
public:
    // Empty when no default is set or no entry of it holds a command.
    static std::optional<HtmlOpener> registered();

    QString program() const { return program_; }
    // What opens the page at path, whose URL is url, the way the entry says: its arguments and
    // environment, with the program made absolute.
    DetachedProcess::Command command(const QString& path, const QString& url) const;

private:
    HtmlOpener(DesktopExec exec, DesktopExec::Entry entry);

    DesktopExec exec_;
    DesktopExec::Entry entry_;
    QString program_;
};
