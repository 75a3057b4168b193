#pragma once

#include <QString>
#include <array>

// The six browser slots, the selected one and the last preview page written.
struct BrowserSlots {
    static constexpr int kSlots = 6;
    std::array<QString, kSlots> browsers;
    qint32 browseridx = 0;
    QString preview_file;

    // The program of a registered opener's command line: cut at the first blank that is not
    // the first character, with double quotes removed, the way the command has always been read.
    static QString program_of_command(const QString& command);
};
