#pragma once

#include "services/desktop/DesktopExec.h"

#include <QList>
#include <QString>
#include <optional>

// An application that opens web pages, read from its desktop entry (the Exec key, with its
// program made an absolute path where it can be found on PATH): the desktop's default browser,
// or one of the browsers installed.
class HtmlOpener {
public:
    // The desktop's default browser, found as the desktop finds it: what
    // "xdg-settings get default-web-browser" names, else the mimeapps.list files' choice for
    // x-scheme-handler/http, then for text/html. An entry that is hidden, holds no command or
    // names a program that is not there is passed over. Empty when none is usable.
    static std::optional<HtmlOpener> registered();
    // The default browser from the mimeapps.list files alone.
    static std::optional<HtmlOpener> fromMimeApps();
    // Every installed application that says it is a web browser (category WebBrowser, or
    // handling http or https addresses), by name; an entry of the user's hides the system's
    // entry of the same id.
    static QList<HtmlOpener> browsers();
    // The application of the desktop entry at path, when it is one that can be started.
    static std::optional<HtmlOpener> fromEntry(const QString& path);
    // Where the entry with that desktop-file id is installed, or "".
    static QString entryPath(const QString& id);

    QString program() const { return program_; }
    QString name() const { return entry_.name; }
    QString icon() const { return entry_.icon; }
    QString location() const { return entry_.location; }
    // What opens the page at path, whose URL is url, the way the entry says: its arguments and
    // environment, with the program made absolute.
    DetachedProcess::Command command(const QString& path, const QString& url) const;

private:
    HtmlOpener(DesktopExec exec, DesktopExec::Entry entry);

    DesktopExec exec_;
    DesktopExec::Entry entry_;
    QString program_;
};
