#pragma once

#include <QString>
#include <QStringList>

// Text of the files a program group consists of, written by the rules of the freedesktop
// desktop-entry and menu specifications.
class DesktopEntryText {
public:
    struct Item {
        QString commandLine;
        QString title;
        QString iconFile;
        QString workDir;
    };

    // A desktop entry starting the item's command line in its working folder.
    static QString Application(const Item& item);
    // The directory entry of a group; entryIds is the record of the item files written for it.
    static QString Directory(const QString& groupName, const QStringList& entryIds);
    // A menu file merged into the applications menu: a submenu for the group with its entries.
    static QString Menu(const QString& groupName, const QString& directoryId,
                        const QStringList& entryIds);

    // The Exec value for a Program Manager command line: the line is split into words at
    // blanks outside double quotes, and every word that holds a reserved character is quoted.
    static QString ExecValue(const QString& commandLine);
    // Escapes a value of type string or localestring, and reads such a value back.
    static QString EscapeValue(const QString& value);
    static QString UnescapeValue(const QString& value);

    // Whether text can stand in the entry and menu files: no control characters, no unpaired
    // surrogates and no non-characters (such as U+FFFE), none of which XML 1.0 or the
    // desktop-entry files' UTF-8 can carry.
    static bool IsWritable(const QString& text);
};
