#pragma once

#include <QString>

// The web address a link file holds. Three forms are read:
// - the two-line shortcut: "[InternetShortcut]" alone on the first line and "URL=" followed
//   by the address on the second;
// - an "[InternetShortcut]" section anywhere in the file with its "URL=" key on any line;
// - a desktop link entry: a "[Desktop Entry]" group with "Type=Link" and "URL=".
// Only the start of the file is read, so a huge or binary file costs no more than a small one.
class UrlFile {
public:
    // The address, or path itself when the file holds none or cannot be read (a pipe, a
    // folder, a device): the caller then links to the file itself.
    static QString read_url(const QString& path);
    // The address in the start of a file, "" when there is none.
    static QString address_in(const QByteArray& start);
    // As much of a file as read_url looks at.
    static constexpr qint64 kReadLimit = 64 * 1024;
};
