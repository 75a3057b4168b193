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

DetachedProcess::Command PreviewPage::command(const QString& program, const QString& path) {
    const std::optional<HtmlOpener> opener = HtmlOpener::registered();
    if (opener && opener->program() == program) {
        return opener->command(path, url(path));
    }
    return {program, {url(path)}, {}, {}};
}

bool PreviewPage::usable(const QString& program) {
    if (program.isEmpty()) {
        return false;
    }
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}
