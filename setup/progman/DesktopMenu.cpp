/*
 * Keeps each group as a record file, a menu file and numbered item files, and works on in-memory
 * copies between commits. A command turns a group name into candidate keys, Load reads a key's
 * record into m_groups on first use, and the command then edits that entry and marks it changed.
 * Commit empties m_groups and passes the changed entries to CommitGroup, which compares the ids on
 * disk with the wanted ones. The order of its file operations matters: a failure at some step must
 * leave a record that still lists the item files present.
 */
#include "DesktopMenu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The '=' belongs to both constants, so a longer key that merely starts with the same letters does
// not match, and mid() with the constant's size yields the bare value.
const QString NameKey = QStringLiteral("X-Progman-Group=");
const QString EntriesKey = QStringLiteral("X-Progman-Entries=");

// QSaveFile collects the text in a temporary file that replaces the target in commit(); on an
// earlier return its destructor drops the temporary and the old file stays as it was.
bool WriteAtomically(const QString& path, const QString& text, QString& error) {
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Item files are many: a full execute string adds thousands. Each is written whole under a
// temporary name and renamed into place, so that no reader ever sees half a file, but they are
// not forced to the disk one by one as the record and the menu file are: that would cost a
// disk flush per item, seconds for a long string.
bool WriteItem(const QString& path, const QString& text, QString& error) {
    // The temporary lies in the target's folder, so the rename stays within one file system, and
    // its name does not end in ".desktop".
    const QString temporary = path + QStringLiteral(".new");
    const QByteArray bytes = text.toUtf8();
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        // The message is built before remove(), which resets the error held by the QFile.
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        file.remove();
        return false;
    }
    file.close();
    // The C rename replaces an existing target in one step, whereas QFile::rename refuses when the
    // target exists. An item number used again after DeleteGroup needs the replacement.
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) !=
        0) {
        error = QStringLiteral("cannot write %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// A file that is already gone counts as success, so a deletion that broke off halfway can be run
// again.
bool RemoveIfPresent(const QString& path, QString& error) {
    QFile file(path);
    if (file.exists() && !file.remove()) {
        error = QStringLiteral("cannot remove %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Takes the digits between the last '-' and the '.': "progman-Games-0a1b2c3d-12.desktop" gives
// "12.desktop", then 12. Load calls it after its pattern has matched, so the conversion cannot
// fail.
int ItemNumber(const QString& id) {
    return id.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0).toInt();
}

} // namespace

DesktopMenu::DesktopMenu(QString dataHome, QString configHome)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)) {}

bool DesktopMenu::IsValidGroupName(const QString& name) {
    // The limit counts UTF-8 bytes, not characters: 128 letters of two bytes each make 256 and are
    // refused.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.toUtf8().size() > 255 || !DesktopEntryText::IsWritable(name)) {
        return false;
    }
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); });
}

// Takes at most 40 ASCII letters and digits, which bounds the length of the file names. "My
// Games!" becomes "progman-MyGames-" and eight hash digits, and candidate 1 adds "-2". A name
// without such characters still gets a key from its hash.
QString DesktopMenu::GroupKey(const QString& name, int candidate) {
    QString readable;
    for (const QChar c : name) {
        if (c.unicode() < 128 && c.isLetterOrNumber() && readable.size() < 40) {
            readable.append(c);
        }
    }
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    QString key =
        QStringLiteral("progman-%1-%2").arg(readable, QString::fromLatin1(hash.toHex().left(8)));
    // A first key ends in the eight hash digits, so a later candidate never equals one.
    if (candidate > 0) {
        key += QStringLiteral("-%1").arg(candidate + 1);
    }
    return key;
}

QString DesktopMenu::DirectoryPath(const QString& key) const {
    return m_dataHome + QStringLiteral("/desktop-directories/") + key +
           QStringLiteral(".directory");
}

QString DesktopMenu::MenuPath(const QString& key) const {
    return m_configHome + QStringLiteral("/menus/applications-merged/") + key +
           QStringLiteral(".menu");
}

QString DesktopMenu::ApplicationPath(const QString& entryId) const {
    return m_dataHome + QStringLiteral("/applications/") + entryId;
}

DesktopMenu::Group& DesktopMenu::Load(const QString& key) {
    const auto known = m_groups.find(key);
    if (known != m_groups.end()) {
        return *known;
    }
    // The entry is made before the file is opened, so a key without a record is remembered as free
    // and not looked up again until Commit.
    Group& group = m_groups[key];
    QFile file(DirectoryPath(key));
    if (!file.open(QIODevice::ReadOnly)) {
        return group;
    }
    // Only ids of the form this group's key gives are taken, so that an edited record cannot
    // make DeleteGroup remove anything else.
    const QRegularExpression ownId(
        QStringLiteral("^%1-[0-9]{1,9}\\.desktop$").arg(QRegularExpression::escape(key)));
    // A record without a name is some other program's file: the key counts as taken.
    group.name = QString();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(NameKey)) {
            group.name = DesktopEntryText::UnescapeValue(line.mid(NameKey.size()));
        } else if (line.startsWith(EntriesKey)) {
            for (const QString& id : line.mid(EntriesKey.size()).split(QLatin1Char(';'))) {
                if (ownId.match(id).hasMatch()) {
                    group.ids.append(id);
                    // Numbering goes on after the highest id, whatever the order or gaps: items 3
                    // and 7 give 8 next.
                    group.nextNumber = std::max(group.nextNumber, ItemNumber(id) + 1);
                }
            }
        }
    }
    group.savedIds = group.ids;
    return group;
}

std::optional<QString> DesktopMenu::Find(const QString& name) {
    // The search does not stop at a free key, because deleting the group on candidate 0 leaves
    // another one on candidate 1 where it is.
    for (int candidate = 0; candidate < KeyCandidates; ++candidate) {
        const QString key = GroupKey(name, candidate);
        if (Load(key).name == name) {
            return key;
        }
    }
    return std::nullopt;
}

bool DesktopMenu::FindExisting(const QString& name, QString& key, QString& error) {
    if (!IsValidGroupName(name)) {
        error = QStringLiteral("invalid group name");
        return false;
    }
    const auto found = Find(name);
    if (!found) {
        error = QStringLiteral("no group \"%1\"").arg(name);
        return false;
    }
    key = *found;
    return true;
}

bool DesktopMenu::CreateGroup(const QString& name, QString& error) {
    if (!IsValidGroupName(name)) {
        error = QStringLiteral("invalid group name");
        return false;
    }
    if (!Find(name)) {
        int candidate = 0;
        // A key is free when its name is unset; an empty name still counts as taken. An existing
        // group skips this block and stays unchanged, so selecting it causes no write.
        while (candidate < KeyCandidates && Load(GroupKey(name, candidate)).name) {
            ++candidate;
        }
        if (candidate == KeyCandidates) {
            error = QStringLiteral("every key for \"%1\" holds another group").arg(name);
            return false;
        }
        Group& group = Load(GroupKey(name, candidate));
        group.name = name;
        group.changed = true;
    }
    m_currentName = name;
    return true;
}

bool DesktopMenu::ShowGroup(const QString& name, QString& error) {
    QString key;
    if (!FindExisting(name, key, error)) {
        return false;
    }
    m_currentName = name;
    return true;
}

bool DesktopMenu::DeleteGroup(const QString& name, QString& error) {
    QString key;
    if (!FindExisting(name, key, error)) {
        return false;
    }
    Group& group = m_groups[key];
    // savedIds is kept on purpose. If items 1 to 3 are on disk and the group is deleted, created
    // again and given one item, CommitGroup removes 2 and 3 and overwrites 1.
    group.name.reset();
    group.ids.clear();
    group.nextNumber = 1;
    group.newItems.clear();
    group.changed = true;
    if (m_currentName == name) {
        m_currentName.clear();
    }
    return true;
}

bool DesktopMenu::AddItem(const DesktopEntryText::Item& item, QString& error) {
    if (m_currentName.isEmpty()) {
        error = QStringLiteral("no current group");
        return false;
    }
    // The current group is held by name and looked up for each item, since Commit discards the
    // loaded entries while the name lasts into the next execute string.
    const auto key = Find(m_currentName);
    if (!key) {
        error = QStringLiteral("no group \"%1\"").arg(m_currentName);
        return false;
    }
    Group& group = m_groups[*key];
    if (group.nextNumber > MaxItemNumber) {
        error = QStringLiteral("group \"%1\" has no item number left").arg(m_currentName);
        return false;
    }
    const QString id = QStringLiteral("%1-%2.desktop").arg(*key).arg(group.nextNumber++);
    group.ids.append(id);
    group.newItems.insert(id, DesktopEntryText::Application(item));
    group.changed = true;
    return true;
}

bool DesktopMenu::Commit(QString& error) {
    // The map is emptied before anything is written, so after a failure too the next command
    // starts from what is on disk.
    const QMap<QString, Group> groups = std::exchange(m_groups, {});
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->changed && !CommitGroup(it.key(), *it, error)) {
            return false;
        }
    }
    return true;
}

bool DesktopMenu::CommitGroup(const QString& key, const Group& group, QString& error) const {
    // Item files the group no longer has go first, while the record on disk still lists them:
    // a failure then leaves them to be found again.
    const QSet<QString> kept(group.ids.begin(), group.ids.end());
    for (const QString& id : group.savedIds) {
        if (!kept.contains(id) && !RemoveIfPresent(ApplicationPath(id), error)) {
            return false;
        }
    }
    // The record goes last: if the menu file cannot be removed, the group can still be found and
    // deleted again.
    if (!group.name) {
        return RemoveIfPresent(MenuPath(key), error) && RemoveIfPresent(DirectoryPath(key), error);
    }
    // The record names new item files before they exist, so that no written file is ever
    // unrecorded.
    if (!WriteAtomically(DirectoryPath(key), DesktopEntryText::Directory(*group.name, group.ids),
                         error) ||
        !WriteAtomically(
            MenuPath(key),
            DesktopEntryText::Menu(*group.name, key + QStringLiteral(".directory"), group.ids),
            error)) {
        return false;
    }
    // An empty id gives the folder itself. It is made once here because WriteItem does not create
    // folders.
    if (!group.newItems.isEmpty() && !QDir().mkpath(ApplicationPath({}))) {
        error = QStringLiteral("cannot create %1").arg(ApplicationPath({}));
        return false;
    }
    for (auto it = group.newItems.begin(); it != group.newItems.end(); ++it) {
        if (!WriteItem(ApplicationPath(it.key()), *it, error)) {
            return false;
        }
    }
    return true;
}
