/*
 * Turns desktop entries into applications that can be started with a page. Each way in ends in
 * fromEntry(), which hands out an object only when the entry's command parses and its program is
 * an existing executable file. registered() and fromMimeApps() begin with desktop-file ids and
 * need entryPath() to find the file, while browsers() walks the application folders itself.
 * registered() also runs a helper program and waits for it, so it can hold up its caller for
 * seconds.
 */
#include "HtmlOpener.h"

#include "services/desktop/KeyFile.h"
#include "services/desktop/MimeApps.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString kGroup = QStringLiteral("Desktop Entry");

// How long the desktop's own tool may take to name the default browser before it is given up
// and the lists are read instead.
constexpr int kXdgSettingsWithin = 2000;

// The id xdg-settings names, or "" when the tool is missing, fails, takes too long or names
// something that is no desktop-file id.
QString xdgSettingsDefault() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-settings"));
    if (tool.isEmpty()) {
        return {};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(tool, {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    // This is false as well when the tool could not be started. After a timeout the killed process
    // is waited for again, so that it has normally ended before the QProcess is destroyed; the
    // worst case is therefore two waits of 2000 ms.
    if (!process.waitForFinished(kXdgSettingsWithin)) {
        process.kill();
        process.waitForFinished(kXdgSettingsWithin);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    const QString id = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // A slash would make the id a path into some other folder, and an inner newline means that the
    // tool printed more than one id.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) ||
        id.contains(QLatin1Char('\n'))) {
        return {};
    }
    return id;
}

// Tries the ids in order of preference. One that is not installed or cannot be started only moves
// the search on, so a default left behind by a removed program does not hide the next choice.
std::optional<HtmlOpener> firstUsable(const QStringList& ids) {
    for (const QString& id : ids) {
        const QString path = HtmlOpener::entryPath(id);
        if (path.isEmpty()) {
            continue;
        }
        if (std::optional<HtmlOpener> opener = HtmlOpener::fromEntry(path)) {
            return opener;
        }
    }
    return std::nullopt;
}

// Handling text/html alone is not enough, since text editors and viewers declare that type too.
bool saysBrowser(const KeyFile& entry) {
    if (entry.list(kGroup, QStringLiteral("Categories")).contains(QLatin1String("WebBrowser"))) {
        return true;
    }
    const QStringList types = entry.list(kGroup, QStringLiteral("MimeType"));
    return types.contains(QLatin1String("x-scheme-handler/http")) ||
           types.contains(QLatin1String("x-scheme-handler/https"));
}

} // namespace

// program_ is filled from the member exec_, not from the parameter, which has been moved from by
// then; this relies on exec_ being declared before program_. A bare name not found on PATH stays
// bare, and fromEntry() then refuses it as not absolute.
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
    const QString id = xdgSettingsDefault();
    if (!id.isEmpty()) {
        if (std::optional<HtmlOpener> opener = firstUsable({id})) {
            return opener;
        }
    }
    return fromMimeApps();
}

std::optional<HtmlOpener> HtmlOpener::fromMimeApps() {
    // The text/html handler may be an editor, so it is consulted only when no http handler is
    // usable.
    for (const QLatin1StringView mime :
         {QLatin1StringView("x-scheme-handler/http"), QLatin1StringView("text/html")}) {
        if (std::optional<HtmlOpener> opener = firstUsable(MimeApps::preferred(mime))) {
            return opener;
        }
    }
    return std::nullopt;
}

QString HtmlOpener::entryPath(const QString& id) {
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/'))) {
        return {};
    }
    // A desktop-file id "vendor-app.desktop" may also live as "vendor/app.desktop".
    const QString nested = QString(id).replace(QLatin1Char('-'), QLatin1Char('/'));
    // The order of the folders decides: the first one holding either form wins, and within a
    // folder the flat name goes before the nested one.
    for (const QString& dir : MimeApps::applicationFolders()) {
        for (const QString& name : {id, nested}) {
            const QString path = dir + QLatin1Char('/') + name;
            if (QFileInfo(path).isFile()) {
                return path;
            }
        }
    }
    return {};
}

std::optional<HtmlOpener> HtmlOpener::fromEntry(const QString& path) {
    const KeyFile entry = KeyFile::read(path);
    // A file that cannot be read comes back as an empty key file, so it has no Type and is refused
    // here too.
    if (entry.value(kGroup, QStringLiteral("Type")) != QLatin1String("Application") ||
        entry.value(kGroup, QStringLiteral("Hidden")) == QLatin1String("true")) {
        return std::nullopt;
    }
    const QString tryExec = entry.value(kGroup, QStringLiteral("TryExec"));
    // TryExec names a program whose absence means that the application is not installed, even if
    // the Exec line would parse.
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty()) {
        return std::nullopt;
    }
    std::optional<DesktopExec> exec =
        DesktopExec::parse(entry.value(kGroup, QStringLiteral("Exec")));
    if (!exec) {
        return std::nullopt;
    }
    HtmlOpener opener(*std::move(exec), {entry.value(kGroup, QStringLiteral("Name")),
                                         entry.value(kGroup, QStringLiteral("Icon")), path});
    const QFileInfo program(opener.program_);
    // isExecutable() is also true for a folder that can be entered, hence the separate isFile().
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable()) {
        return std::nullopt;
    }
    return opener;
}

QList<HtmlOpener> HtmlOpener::browsers() {
    QList<HtmlOpener> found;
    QSet<QString> seen;
    for (const QString& dir : MimeApps::applicationFolders()) {
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The id is the path below the folder with dashes for slashes: vendor/app.desktop
            // becomes vendor-app.desktop, the reverse of what entryPath() tries.
            const QString id =
                QDir(dir).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id)) {
                continue;
            }
            // Noted before the entry is judged, so that a hidden or unusable entry in an earlier
            // folder still hides the one with the same id in a later folder.
            seen.insert(id);
            const KeyFile entry = KeyFile::read(path);
            // NoDisplay keeps an entry out of this list only; fromEntry() does not look at it, so
            // such an entry can still be the default browser.
            if (!saysBrowser(entry) ||
                entry.value(kGroup, QStringLiteral("NoDisplay")) == QLatin1String("true")) {
                continue;
            }
            if (std::optional<HtmlOpener> opener = fromEntry(path)) {
                found << *std::move(opener);
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const HtmlOpener& a, const HtmlOpener& b) {
        return QString::localeAwareCompare(a.name(), b.name()) < 0;
    });
    return found;
}

DetachedProcess::Command HtmlOpener::command(const QString& path, const QString& url) const {
    DetachedProcess::Command command = exec_.command(path, url, entry_);
    // The command built from the entry gets the program that was checked, so starting it does not
    // depend on another PATH search.
    command.program = program_;
    return command;
}
