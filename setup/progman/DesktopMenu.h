#pragma once

#include "DesktopEntryText.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Program groups as the user's own desktop menu: for a group, a directory entry in
// <data>/desktop-directories and a menu file in <config>/menus/applications-merged that puts
// the group's items into a submenu of the applications menu; for an item, a desktop entry in
// <data>/applications. File names come from the group name through a key, never from it
// directly, so nothing is written outside those folders whatever name arrives.
//
// The directory entry is also the group's record: it holds the group's name and lists the item
// files written for it, so that deleting the group removes exactly those. Two names can give
// the same key; the record's name tells whose group a key holds, and a name whose key is taken
// by another goes on to the next candidate key.
//
// The commands change the groups in memory; Commit writes what they changed, each file once.
// An execute string of thousands of items so costs one write per file instead of rewriting the
// growing record for every item.
class DesktopMenu {
public:
    // Item files are numbered within their group; the record's reader takes no longer numbers.
    static constexpr int MaxItemNumber = 999999999;
    // How many names that share a key can each have a group.
    static constexpr int KeyCandidates = 16;

    DesktopMenu(QString dataHome, QString configHome);

    // Creates the group, or makes an existing one current, as Program Manager does.
    bool CreateGroup(const QString& name, QString& error);
    bool ShowGroup(const QString& name, QString& error);
    // Fails when there is no such group.
    bool DeleteGroup(const QString& name, QString& error);
    // Adds an item to the current group.
    bool AddItem(const DesktopEntryText::Item& item, QString& error);
    // Writes every file that the commands since the last Commit changed, and forgets what it
    // read, so that files edited by hand between execute strings are read afresh.
    bool Commit(QString& error);

    // One file-name component: not empty, not "." or "..", no separators, nothing that the
    // menu and entry files cannot hold (DesktopEntryText::IsWritable), at most 255 bytes.
    static bool IsValidGroupName(const QString& name);
    // "progman-", the name's letters and digits, and a hash of the name that keeps names
    // which differ only in other characters apart; candidates after the first add "-<n>".
    static QString GroupKey(const QString& name, int candidate = 0);

    QString DirectoryPath(const QString& key) const;
    QString MenuPath(const QString& key) const;
    QString ApplicationPath(const QString& entryId) const;

private:
    // A key's group as the commands left it.
    struct Group {
        std::optional<QString> name; // none while the key holds no group
        QStringList ids;             // the item files the group has
        int nextNumber = 1;
        QStringList savedIds;             // the item files the record on disk lists
        QHash<QString, QString> newItems; // id -> text of item files not yet written
        bool changed = false;
    };

    Group& Load(const QString& key);
    // The key holding the group of that name, if any.
    std::optional<QString> Find(const QString& name);
    bool FindExisting(const QString& name, QString& key, QString& error);
    bool CommitGroup(const QString& key, const Group& group, QString& error) const;

    QString m_dataHome;
    QString m_configHome;
    QString m_currentName;         // the group AddItem adds to
    QMap<QString, Group> m_groups; // every key read or changed since the last Commit
};
