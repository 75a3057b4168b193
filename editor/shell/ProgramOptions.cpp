/*
 * Decides from the arguments whether to print the usage, print the version or start the editor,
 * and supplies both texts.
 */
#include "ProgramOptions.h"

ProgramOptions::Request ProgramOptions::request(const QStringList& arguments) {
    // The first match wins, so "--version --help" asks for the version. Other arguments,
    // --new-window and file names among them, are passed over and leave the answer at Run.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            return Request::Usage;
        }
        if (argument == QLatin1String("--version")) {
            return Request::Version;
        }
    }
    return Request::Run;
}

QString ProgramOptions::usage() {
    return QStringLiteral(
        "Usage: tagsmith [--new-window] [FILE]...\n"
        "Opens each FILE as a document in the Tagsmith window. A name may hold the wildcards\n"
        "* and ?: quoted, so that the shell leaves them alone, it opens every file that matches.\n"
        "When Tagsmith already runs for you, the names go to its window.\n"
        "\n"
        "  --new-window  start a window of its own even when Tagsmith already runs\n"
        "  -h, --help    print this help and exit\n"
        "  --version     print the version and exit\n");
}

QString ProgramOptions::version() {
    return QStringLiteral("Tagsmith ") + QLatin1String(kVersion) + QLatin1Char('\n');
}
