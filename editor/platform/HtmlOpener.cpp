/*
 * Looks up a command line through two layers of key files. The mimeapps.list files give
 * desktop-file ids, each id is resolved to an entry file, and that entry's Exec value is unescaped
 * before its program is looked up on PATH. The first id that yields a non-empty Exec ends the
 * search. Nothing is cached, so each call reads the files again.
 */
#include "HtmlOpener.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Values of one key in one group of a freedesktop key file, or an empty text.
QString keyFileValue(const QString& path, const QString& group, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream in(&file);
    bool inGroup = false;
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Every header line switches the group on or off, so an Exec under a later "[Desktop
        // Action new]" is not taken for the main entry's.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == header;
            continue;
        }
        // Only the first equals sign separates key from value: "Exec=app --mode=x" gives "app
        // --mode=x". The first matching line wins.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inGroup && eq > 0 && line.left(eq).trimmed() == key) {
            return line.mid(eq + 1).trimmed();
        }
    }
    return {};
}

// The order is the precedence: the configuration directories come before the application
// directories, and the caller stops at the first usable entry.
QStringList mimeappsLists() {
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ConfigLocation)) {
        lists << dir + QStringLiteral("/mimeapps.list");
    }
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        lists << dir + QStringLiteral("/mimeapps.list");
    }
    return lists;
}

QString desktopEntryPath(const QString& id) {
    // A desktop-file id "vendor-app.desktop" may also live as "vendor/app.desktop".
    const QString nested = QString(id).replace(QLatin1Char('-'), QLatin1Char('/'));
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        for (const QString& name : {id, nested}) {
            const QString path = dir + QLatin1Char('/') + name;
            if (QFile::exists(path)) {
                return path;
            }
        }
    }
    return {};
}

// Undo the key-file escapes of a string value (\s, \n, \t, \r, \\).
QString unescapeValue(const QString& value) {
    QString out;
    // One pass consumes an escape as a pair, so an escaped backslash followed by s stays a
    // backslash and an s instead of becoming a blank. A lone backslash at the end is kept.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            out += next == QLatin1Char('s')   ? QChar(u' ')
                   : next == QLatin1Char('n') ? QChar(u'\n')
                   : next == QLatin1Char('t') ? QChar(u'\t')
                   : next == QLatin1Char('r') ? QChar(u'\r')
                                              : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

QString withAbsoluteProgram(const QString& exec) {
    if (exec.startsWith(QLatin1Char('"')) || exec.startsWith(QLatin1Char('/'))) {
        return exec;
    }
    const qsizetype blank = exec.indexOf(QLatin1Char(' '));
    const QString program = blank < 0 ? exec : exec.left(blank);
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        return exec;
    }
    // The rest is taken from the blank on, so arguments and field codes stay as written: "viewer
    // %u" may become "/usr/bin/viewer %u".
    return blank < 0 ? found : found + exec.mid(blank);
}

} // namespace

QString HtmlOpener::registeredCommand() {
    for (const QString& list : mimeappsLists()) {
        const QString ids =
            keyFileValue(list, QStringLiteral("Default Applications"), QStringLiteral("text/html"));
        for (const QString& id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString entry = desktopEntryPath(id.trimmed());
            // An id without an entry file is passed over, so a later id or a later list can still
            // supply the command.
            if (entry.isEmpty()) {
                continue;
            }
            const QString exec = unescapeValue(
                keyFileValue(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")));
            if (!exec.isEmpty()) {
                return withAbsoluteProgram(exec);
            }
        }
    }
    return {};
}
