#include "conversions/DragDrop_Dialog.h"
#include "documents/Child.h"
#include "longrun/LongRun.h"
#include "services/windows/WindowPlace.h"
#include "shell/Main.h"
#include "textcontrol/RichEdit.h"
#include "textcontrol/RichTextBox.h"

#include <QPointer>

// The drag-and-drop mailbox: what was dropped on it goes in at the caret of the current
// document, selected, and is converted at once.

DragDrop_Dialog* Main::drag_drop_dialog() const {
    return drag_drop_;
}

void Main::open_drag_drop() {
    if (!drag_drop_) {
        drag_drop_ = new DragDrop_Dialog(*this);
        WindowPlace::place_beside(*drag_drop_, *this);
    }
    drag_drop_->hello = true;
    float_a_toolbar(drag_drop_, true);
}

void Main::Drop_Convert(int index) {
    if (!drag_drop_ || !drag_drop_->holds_text() || long_run_->running()) {
        return;
    }
    if (files_open <= 0) {
        do_new(1);
    }
    Child* doc = current_child();
    if (files_open <= 0 || !doc) {
        return;
    }
    undo_push();
    const QPointer<RichTextBox> rtb = doc->RTB1;
    const int p = rtb->selStart();
    const int after = RichEdit::insert(*rtb, drag_drop_->take_content());
    rtb->setSelStart(p);
    rtb->setSelLength(after - p);
    convert(index);
    if (rtb) {
        rtb->setFocus();
    }
}
