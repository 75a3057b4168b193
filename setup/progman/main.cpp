#include "DdeServer.h"
#include "DesktopMenu.h"
#include "ProgmanService.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>

// Receives Program Manager commands on service and topic "PROGMAN" and keeps the program
// groups in the user's desktop menu. Runs until it is stopped.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    DesktopMenu menu(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    ProgmanService service(menu);
    DdeServer server(QStringLiteral("PROGMAN"), QStringLiteral("PROGMAN"),
                     [&service](const QString& command) { return service.Execute(command); });
    QString error;
    if (!server.Listen(error)) {
        std::fprintf(stderr, "progman: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "progman: listening on %s\n", qPrintable(server.SocketPath()));
    return QCoreApplication::exec();
}
