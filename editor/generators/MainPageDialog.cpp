#include "generators/Create_Dialog.h"
#include "shell/Main.h"

void Main::show_create_dialog() {
    // The dialog is modeless: the command returns while it is up, and a second request only
    // brings it forward.
    if (!create_dialog_) {
        create_dialog_ = new Create_Dialog(*this);
    }
    create_dialog_->show();
    create_dialog_->raise();
    create_dialog_->activateWindow();
}

Create_Dialog* Main::create_dialog() const {
    return create_dialog_;
}
