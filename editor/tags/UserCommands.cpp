/*
 * Copies the fixed table of user commands to and from the settings store. Each slot has three keys
 * that end in its index, so the caption of slot 3 is under usertabs_ca3. Neither direction touches
 * user_tab_count, which holds its old value until recount runs after a change to the captions.
 */
#include "UserCommands.h"

#include "services/files/SettingsStore.h"

#include <algorithm>

void UserCommands::read(const SettingsStore& store) {
    for (int i = 0; i < kSlots; ++i) {
        const QString n = QString::number(i);
        entries[i].caption = store.readText(QStringLiteral("usertabs_ca") + n, {});
        entries[i].tooltip = store.readText(QStringLiteral("usertabs_tt") + n, {});
        entries[i].command = store.readText(QStringLiteral("usertabs_ta") + n, {});
    }
}

void UserCommands::write(SettingsStore& store) const {
    for (int i = 0; i < kSlots; ++i) {
        const QString n = QString::number(i);
        store.writeText(QStringLiteral("usertabs_ca") + n, entries[i].caption);
        store.writeText(QStringLiteral("usertabs_tt") + n, entries[i].tooltip);
        store.writeText(QStringLiteral("usertabs_ta") + n, entries[i].command);
    }
}

void UserCommands::recount() {
    user_tab_count = static_cast<int>(std::count_if(
        entries.cbegin(), entries.cend(), [](const Entry& e) { return !e.caption.isEmpty(); }));
}
