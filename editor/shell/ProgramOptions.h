#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program before any window opens: the usage or the
// version, printed on standard output the way Linux programs print them, or else the editor
// with its names.
class ProgramOptions {
public:
    enum class Request { Run, Usage, Version };

    static constexpr const char* kVersion = "2.0";

    // The first of --help (or -h) and --version among the arguments after the program's name.
    static Request request(const QStringList& arguments);
    static QString usage();
    static QString version();
};
