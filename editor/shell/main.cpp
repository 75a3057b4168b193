/*
 * Answers a usage or version request on standard output and ends; otherwise sets up the
 * application and settles through InstanceChannel whether the names are handed over. If this
 * process goes on, it builds the user interface, the settings and the main window in that order,
 * connects the channel to the window and enters the event loop, whose result is the exit code.
 */
#include "shell/Main.h"

#include "services/desktop/HeapPolicy.h"
#include "services/desktop/InstanceChannel.h"
#include "services/dialogs/QtUi.h"
#include "services/files/SettingsStore.h"
#include "shell/ProgramOptions.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The usage and the version need no window, and no display to show one on.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    switch (ProgramOptions::request(arguments)) {
    case ProgramOptions::Request::Usage:
        std::fputs(qPrintable(ProgramOptions::usage()), stdout);
        return 0;
    case ProgramOptions::Request::Version:
        std::fputs(qPrintable(ProgramOptions::version()), stdout);
        return 0;
    case ProgramOptions::Request::Run:
        break;
    }
    HeapPolicy::keepLargeBuffers();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagsmith"));
    QApplication::setApplicationVersion(QLatin1String(ProgramOptions::kVersion));
    // The shell has already split the command line: each argument is one name, which may
    // still hold wildcards.
    QStringList names = app.arguments().mid(1);
    InstanceChannel channel(InstanceChannel::default_folder());
    if (!InstanceChannel::take_new_window_option(names)) {
        QString error;
        // Only HandedOver ends the process here; Alone and First both go on to open a window with
        // the names.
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
    // Connected before serve(), so that names received from then on already reach the window.
    QObject::connect(&channel, &InstanceChannel::names_received, &main, &Main::open_handed_over);
    channel.serve();
    main.show();
    main.activateWindow();
    return app.exec();
}
