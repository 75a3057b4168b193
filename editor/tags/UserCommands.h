#pragma once

#include <QString>
#include <array>

class SettingsStore;

// The table of the user's own commands: 32 slots of caption, tool tip and command template.
// A slot with an empty caption is unused.
class UserCommands {
public:
    static constexpr int kSlots = 32;
    struct Entry {
        QString caption;
        QString tooltip;
        QString command;
    };
    std::array<Entry, kSlots> entries;
    int user_tab_count = 0;

    void read(const SettingsStore& store);
    void write(SettingsStore& store) const;
    // Counts the slots in use.
    void recount();
};
