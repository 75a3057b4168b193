#include "Main.h"
#include "shell/AboutDlg.h"
#include "shell/HelpViewer.h"

#include <QCoreApplication>

QString Main::default_help_file() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tagsmith.HLP");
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
