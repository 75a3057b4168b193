#pragma once

#include "DesktopEntryText.h"

#include <QString>
#include <QStringList>
#include <optional>

// Program groups as the user's own desktop menu: for a group, a directory entry in
// <data>/desktop-directories and a menu file in <config>/menus/applications-merged that puts
// the group's items into a submenu of the applications menu; for an item, a desktop entry in
// <data>/applications. File names come from the group name through GroupKey, never from it
// directly, so nothing is written outside those folders whatever name arrives.
//
// The directory entry is also the group's record: it lists the item files written for the
// group, so that deleting the group removes exactly those.
class DesktopMenu {
public:
    DesktopMenu(QString dataHome, QString configHome);

    // Creates the group, or makes an existing one current, as Program Manager does.
    bool CreateGroup(const QString& name, QString& error);
    bool ShowGroup(const QString& name, QString& error);
    // Fails when there is no such group.
    bool DeleteGroup(const QString& name, QString& error);
    // Adds an item to the current group.
    bool AddItem(const DesktopEntryText::Item& item, QString& error);

    // One file-name component: not empty, not "." or "..", no separators or control
    // characters, at most 255 bytes.
    static bool IsValidGroupName(const QString& name);
    // "progman-", the name's letters and digits, and a hash of the name that keeps names
    // which differ only in other characters apart.
    static QString GroupKey(const QString& name);

    QString DirectoryPath(const QString& key) const;
    QString MenuPath(const QString& key) const;
    QString ApplicationPath(const QString& entryId) const;

private:
    std::optional<QStringList> ReadRecord(const QString& key) const;
    bool WriteGroup(const QString& name, const QStringList& entryIds, QString& error) const;
    bool Exists(const QString& name, QString& error) const;

    QString m_dataHome;
    QString m_configHome;
    QString m_currentName; // the group AddItem adds to
};
