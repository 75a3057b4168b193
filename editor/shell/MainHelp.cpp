#include "Main.h"
#include "shell/AboutDlg.h"
#include "shell/HelpViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcHelp, "tagsmith.help", QtInfoMsg)
} // namespace

QString Main::default_help_file() {
    // Beside the program in the build folder; once installed, in the data folder found from
    // where the program lies, so that any prefix (or a package unpacked anywhere) works.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + QStringLiteral("/tagsmith.HLP");
    const QString installed = QDir::cleanPath(
        programDir + QStringLiteral("/" TAGSMITH_DATA_FROM_PROGRAM "/tagsmith.HLP"));
    for (const QString& candidate : {beside, installed}) {
        if (QFileInfo(candidate).isFile()) {
            qCDebug(lcHelp, "help file: %s", qPrintable(candidate));
            return candidate;
        }
    }
    qCDebug(lcHelp, "no help file at %s or %s", qPrintable(beside), qPrintable(installed));
    return beside;
}

void Main::Help_launch(int hc) {
    hide_the_toolbars();
    if (!help_viewer_) {
        help_viewer_ = new HelpViewer(this);
    }
    help_viewer_->setHelpFile(help_file);
    help_viewer_->showHelp(hc);
    float_the_toolbars();
}

void Main::show_about() {
    auto* about = new AboutDlg(*this);
    about->show();
}
