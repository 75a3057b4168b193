#include "shell/Main.h"

#include "platform/QtUi.h"
#include "platform/SettingsStore.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    QtUi ui;
    SettingsStore settings;
    // The shell has already split the command line: each argument is one name, which may
    // still hold wildcards.
    Main main(ui, settings, app.arguments().mid(1));
    ui.setParent(&main);
    main.show();
    main.activateWindow();
    return app.exec();
}
