#include "generators/Form_dialog.h"
#include "shell/Main.h"

void Main::show_form_dialog() {
    // A cancelled dialog was only hidden: it comes back as the user left it.
    if (!form_dialog_) {
        form_dialog_ = new Form_dialog(*this);
    }
    form_dialog_->show();
    form_dialog_->raise();
    form_dialog_->activateWindow();
}

Form_dialog* Main::form_dialog() const {
    return form_dialog_;
}
