#include "HtmlOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == header;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inGroup && eq > 0 && line.left(eq).trimmed() == key) {
            return line.mid(eq + 1).trimmed();
        }
    }
    return {};
}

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

} // namespace

HtmlOpener::HtmlOpener(DesktopExec exec, DesktopExec::Entry entry)
    : exec_(std::move(exec)), entry_(std::move(entry)), program_(exec_.program()) {
    if (!QFileInfo(program_).isAbsolute()) {
        const QString found = QStandardPaths::findExecutable(program_);
        if (!found.isEmpty()) {
            program_ = found;
        }
    }
}

std::optional<HtmlOpener> HtmlOpener::registered() {
    const QString group = QStringLiteral("Desktop Entry");
    for (const QString& list : mimeappsLists()) {
        const QString ids =
            keyFileValue(list, QStringLiteral("Default Applications"), QStringLiteral("text/html"));
        for (const QString& id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString entry = desktopEntryPath(id.trimmed());
            if (entry.isEmpty()) {
                continue;
            }
            if (std::optional<DesktopExec> exec =
                    DesktopExec::parse(keyFileValue(entry, group, QStringLiteral("Exec")))) {
                return HtmlOpener(*std::move(exec),
                                  {keyFileValue(entry, group, QStringLiteral("Name")),
                                   keyFileValue(entry, group, QStringLiteral("Icon")), entry});
            }
        }
    }
    return std::nullopt;
}

DetachedProcess::Command HtmlOpener::command(const QString& path, const QString& url) const {
    DetachedProcess::Command command = exec_.command(path, url, entry_);
    command.program = program_;
    return command;
}
