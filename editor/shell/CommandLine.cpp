#include "Main.h"
#include "documents/PathNames.h"
#include "services/dialogs/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

void Main::parse_command_line(const QString& text) {
    QString name;
    bool quoted = false;
    for (const QChar ch : text) {
        // Quotes keep spaces inside a name and are dropped: a.htm "my page.htm" gives a.htm and my
        // page.htm. The empty names that repeated spaces produce are ignored by open_pattern.
        if (ch == QLatin1Char('"')) {
            if (quoted) {
                open_pattern(name);
                name.clear();
            }
            quoted = !quoted;
        } else if (ch == QLatin1Char(' ') && !quoted) {
            open_pattern(name);
            name.clear();
        } else {
            name += ch;
        }
    }
    // The last name has no space after it to end it.
    if (!name.isEmpty()) {
        open_pattern(name);
    }
}

void Main::open_pattern(const QString& name) {
    if (name.isEmpty()) {
        return;
    }
    QString folder = PathNames::get_path(name);
    if (folder == name) {
        folder = QDir::currentPath();
    }
    folder = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    // Only * and ? are wildcards; every other character of the name stands for itself.
    QString pattern;
    for (const QChar ch : PathNames::strip_path(name)) {
        pattern += ch == QLatin1Char('*')   ? QStringLiteral(".*")
                   : ch == QLatin1Char('?') ? QStringLiteral(".")
                                            : QRegularExpression::escape(QString(ch));
    }
    const QRegularExpression match(QRegularExpression::anchoredPattern(pattern));
    // Pipes and devices are listed too, so that naming one gets the reason it is not opened
    // rather than silence.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    bool matched = false;
    for (const QString& file : files) {
        if (match.match(file).hasMatch()) {
            matched = true;
            do_open(folder == QLatin1String("/") ? folder + file
                                                 : folder + QLatin1Char('/') + file);
        }
    }
    // A plain name that the listing did not give is a folder, or nothing: the user is told, as
    // for a pipe, rather than left with an empty window and no word. A pattern that matches
    // nothing stays silent.
    const bool wildcards = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
    if (matched || wildcards) {
        return;
    }
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(name));
    const QFileInfo info(path);
    if (info.exists() && !info.isDir()) {
        do_open(path);
        return;
    }
    // Told here rather than by do_open, which would use up a document number on a window that
    // never shows.
    ui_.message(
        path + (info.isDir() ? QStringLiteral(" is a folder") : QStringLiteral(" does not exist")),
        QStringLiteral("File Error"), Ui::Icon::Information, Ui::Buttons::Ok);
}
