/*
 * Writes the page for a preview and turns a slot's text into a menu name, a usability check or a
 * command to start. A slot holds either the path of a desktop entry, known by its ending, or the
 * path of a program, and the methods branch on that. Callers test usable() before they ask for a
 * command.
 */
#include "PreviewPage.h"

#include "services/desktop/HtmlOpener.h"
#include "services/dialogs/Ui.h"
#include "services/files/NewFile.h"

#include <QFileInfo>
#include <QUrl>

QString PreviewPage::program_filter() {
    return QStringLiteral("Executable Files|") + QLatin1String(Ui::kProgramPattern) +
           QStringLiteral("|All Files|*");
}

PreviewPage::Result PreviewPage::write(const QString& folder, const QByteArray& bytes) {
    // With ~temp0.htm and ~temp1.htm present, the page becomes ~temp2.htm. Only a taken name moves
    // the loop on; success or any other failure ends it, so an unwritable folder cannot keep it
    // turning.
    for (int n = 0;; ++n) {
        const QString path =
            folder + QStringLiteral("/~temp") + QString::number(n) + QStringLiteral(".htm");
        const NewFile::Result made = NewFile::create(path, bytes);
        if (made.outcome != NewFile::Outcome::Taken) {
            return {path, made.error};
        }
    }
}

QString PreviewPage::url(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

bool PreviewPage::isEntry(const QString& slot) {
    return slot.endsWith(QLatin1String(".desktop"));
}

QString PreviewPage::name(const QString& slot) {
    if (slot.isEmpty()) {
        return {};
    }
    if (isEntry(slot)) {
        const std::optional<HtmlOpener> opener = HtmlOpener::fromEntry(slot);
        // An entry that can no longer be read still shows its file name, so the slot does not look
        // empty.
        return opener ? opener->name() : QFileInfo(slot).fileName();
    }
    const std::optional<HtmlOpener> opener = HtmlOpener::registered();
    if (opener && opener->program() == slot && !opener->name().isEmpty()) {
        return opener->name();
    }
    return QFileInfo(slot).fileName();
}

DetachedProcess::Command PreviewPage::command(const QString& program, const QString& path) {
    return commandFor(program, path, url(path));
}

DetachedProcess::Command PreviewPage::commandFor(const QString& program, const QString& file,
                                                 const QString& address) {
    if (isEntry(program)) {
        if (const std::optional<HtmlOpener> entry = HtmlOpener::fromEntry(program)) {
            return entry->command(file, address);
        }
    }
    // A plain path equal to the desktop's own browser still gets the arguments from its entry.
    const std::optional<HtmlOpener> opener = HtmlOpener::registered();
    if (opener && opener->program() == program) {
        return opener->command(file, address);
    }
    return {program, {address}, {}, {}};
}

bool PreviewPage::usable(const QString& program) {
    if (program.isEmpty()) {
        return false;
    }
    if (isEntry(program)) {
        return HtmlOpener::fromEntry(program).has_value();
    }
    // Folders can carry the execute permission too, hence the isFile() test. A bare name is not
    // looked up in PATH.
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}
