#include "shell/Main.h"

// Placeholders until the colour commands land.
bool Main::select_color() {
    return false;
}

void Main::do_color(bool is_new) {
    Q_UNUSED(is_new);
}
