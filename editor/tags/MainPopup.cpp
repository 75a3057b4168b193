#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"
#include "tags/FloatMenu.h"

void Main::process_rightclick(Qt::MouseButton button) {
    Child* doc = current_child();
    if (button != Qt::RightButton || !doc) {
        return;
    }
    // A value under the caret is edited in place; a selection always gets the menu.
    if (doc->RTB1->selLength() == 0 && edit_value_at_caret()) {
        return;
    }
    launch_menu();
}

void Main::launch_menu() {
    FloatMenu menu(*this);
    ui_.popupMenu(menu);
}
