#include "shell/Main.h"

#include <QWidget>

void Main::build_palette_items() {}

void Main::define_tabs(bool active) {
    // The Custom palette's tabs are rebuilt from the table when it is shown; here the table is
    // only counted.
    Q_UNUSED(active);
    user_commands.recount();
}

void Main::hide_the_toolbars() {
    for (QWidget* palette : std::as_const(palettes_)) {
        palette->hide();
    }
}

void Main::float_the_toolbars() {
    for (QWidget* palette : std::as_const(palettes_)) {
        palette->show();
    }
}

void Main::unload_the_toolbars() {
    qDeleteAll(palettes_);
    palettes_.clear();
}
