#pragma once

#include <QString>
#include <array>

// The six browser slots, the selected one and the last preview page written.
struct BrowserSlots {
    static constexpr int kSlots = 6;
    std::array<QString, kSlots> browsers;
    qint32 browseridx = 0;
    QString preview_file;
};
