/*
 * Starts the editor, or passes its file names to an instance already running and leaves. Unless
 * the new-window option was given, the channel decides: handing over ends the process before any
 * window is made, while the first instance, and one that has to stay alone, go on to build the
 * main window and enter the event loop.
 */
#include "shell/Main.h"

#include "platform/InstanceChannel.h"
#include "platform/QtUi.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    // The shell has already split the command line: each argument is one name, which may
    // still hold wildcards.
    QStringList names = app.arguments().mid(1);
    InstanceChannel channel(InstanceChannel::default_folder());
    if (!InstanceChannel::take_new_window_option(names)) {
        QString error;
        switch (channel.start(names, error)) {
        case InstanceChannel::Role::HandedOver:
            return 0;
        case InstanceChannel::Role::Alone:
            std::fprintf(stderr, "tagsmith: %s; this window stays on its own\n", qPrintable(error));
            break;
        case InstanceChannel::Role::First:
            break;
        }
    }
    QtUi ui;
    SettingsStore settings;
    Main main(ui, settings, names);
    ui.setParent(&main);
    QObject::connect(&channel, &InstanceChannel::names_received, &main, &Main::open_handed_over);
    // Comes after the connection, so that names arriving once the channel serves have a receiver.
    channel.serve();
    main.show();
    main.activateWindow();
    return app.exec();
}
