#include "DesktopMenu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace {

const QString EntriesKey = QStringLiteral("X-Progman-Entries=");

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

bool RemoveIfPresent(const QString& path, QString& error) {
    QFile file(path);
    if (file.exists() && !file.remove()) {
        error = QStringLiteral("cannot remove %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

DesktopMenu::DesktopMenu(QString dataHome, QString configHome)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)) {}

bool DesktopMenu::IsValidGroupName(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.toUtf8().size() > 255) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') ||
               c.category() == QChar::Other_Control;
    });
}

QString DesktopMenu::GroupKey(const QString& name) {
    QString readable;
    for (const QChar c : name) {
        if (c.unicode() < 128 && c.isLetterOrNumber() && readable.size() < 40) {
            readable.append(c);
        }
    }
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("progman-%1-%2").arg(readable, QString::fromLatin1(hash.toHex().left(8)));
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

std::optional<QStringList> DesktopMenu::ReadRecord(const QString& key) const {
    QFile file(DirectoryPath(key));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Only ids of the form this group's key gives are taken, so that an edited record cannot
    // make DeleteGroup remove anything else.
    const QRegularExpression ownId(
        QStringLiteral("^%1-[0-9]{1,9}\\.desktop$").arg(QRegularExpression::escape(key)));
    QStringList ids;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(EntriesKey)) {
            for (const QString& id : line.mid(EntriesKey.size()).split(QLatin1Char(';'))) {
                if (ownId.match(id).hasMatch()) {
                    ids.append(id);
                }
            }
        }
    }
    return ids;
}

bool DesktopMenu::WriteGroup(const QString& name, const QStringList& entryIds,
                             QString& error) const {
    const QString key = GroupKey(name);
    return WriteAtomically(DirectoryPath(key), DesktopEntryText::Directory(name, entryIds),
                           error) &&
           WriteAtomically(
               MenuPath(key),
               DesktopEntryText::Menu(name, key + QStringLiteral(".directory"), entryIds), error);
}

bool DesktopMenu::Exists(const QString& name, QString& error) const {
    if (!IsValidGroupName(name)) {
        error = QStringLiteral("invalid group name");
        return false;
    }
    if (!QFileInfo::exists(DirectoryPath(GroupKey(name)))) {
        error = QStringLiteral("no group \"%1\"").arg(name);
        return false;
    }
    return true;
}

bool DesktopMenu::CreateGroup(const QString& name, QString& error) {
    if (!IsValidGroupName(name)) {
        error = QStringLiteral("invalid group name");
        return false;
    }
    if (!QFileInfo::exists(DirectoryPath(GroupKey(name))) && !WriteGroup(name, {}, error)) {
        return false;
    }
    m_currentName = name;
    return true;
}

bool DesktopMenu::ShowGroup(const QString& name, QString& error) {
    if (!Exists(name, error)) {
        return false;
    }
    m_currentName = name;
    return true;
}

bool DesktopMenu::DeleteGroup(const QString& name, QString& error) {
    if (!Exists(name, error)) {
        return false;
    }
    const QString key = GroupKey(name);
    const QStringList ids = ReadRecord(key).value_or(QStringList());
    for (const QString& id : ids) {
        if (!RemoveIfPresent(ApplicationPath(id), error)) {
            return false;
        }
    }
    // The record goes last, so that a failure above leaves it to find the rest again.
    if (!RemoveIfPresent(MenuPath(key), error) || !RemoveIfPresent(DirectoryPath(key), error)) {
        return false;
    }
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
    const QString key = GroupKey(m_currentName);
    const auto record = ReadRecord(key);
    if (!record) {
        error = QStringLiteral("no group \"%1\"").arg(m_currentName);
        return false;
    }
    int next = 1;
    for (const QString& id : *record) {
        next = std::max(
            next, id.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0).toInt() + 1);
    }
    const QString id = QStringLiteral("%1-%2.desktop").arg(key).arg(next);
    // The record names the file before it exists, so that no written file is ever unrecorded.
    return WriteGroup(m_currentName, QStringList(*record) << id, error) &&
           WriteAtomically(ApplicationPath(id), DesktopEntryText::Application(item), error);
}
