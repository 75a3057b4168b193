#include "platform/FileBytes.h"
#include "platform/Ui.h"
#include "shell/Main.h"
#include "tags/CommandFile.h"
#include "tags/Palette.h"
#include "tags/TabStrip.h"
#include "tags/Tab_dialog.h"

#include <QFile>

namespace {

const QString kFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*");

} // namespace

void Main::define_tabs(bool active) {
    // An unloaded Custom palette takes its tabs from the table when it is loaded.
    if (Palette* custom = active ? palette(PaletteTable::kCustom) : nullptr) {
        TabStrip* strip = custom->strip();
        strip->clear_tabs();
        for (const UserCommands::Entry& entry : user_commands.entries) {
            if (!entry.caption.isEmpty()) {
                strip->add_tab(entry.caption, entry.tooltip, entry.command);
            }
        }
        if (custom->isVisible()) {
            custom->resize_tabstrip();
        }
    }
    user_commands.recount();
}

void Main::show_tab_dialog() {
    if (!tab_dialog_) {
        tab_dialog_ = new Tab_dialog(*this);
    }
    tab_dialog_->show();
    tab_dialog_->activateWindow();
    tab_dialog_->setup();
}

Tab_dialog* Main::tab_dialog() const {
    return tab_dialog_;
}

void Main::import_defs() {
    const QString name = locate_file(QStringLiteral("Load User Definitions"), kFilter, {}, 0);
    // A file that cannot be opened changes nothing and is not reported; a pipe or a device is
    // not opened at all, since it might never end.
    if (QFile file; !name.isEmpty() && FileBytes::open(file, name).isEmpty()) {
        CommandFile::read(file, user_commands);
    }
    define_tabs(true);
}

void Main::export_defs() {
    const auto choice = ui_.saveFile({QStringLiteral("Save User Definitions"), kFilter, {}, {}, 1});
    if (!choice || choice->path.isEmpty()) {
        return;
    }
    if (const QString error = FileBytes::write(choice->path, CommandFile::write(user_commands));
        !error.isEmpty()) {
        ui_.message(QStringLiteral("Unable to write ") + choice->path + QStringLiteral(": ") +
                        error,
                    QStringLiteral("File Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
    }
}
