#include "Main.h"
#include "aids/TagAidsController.h"
#include "aids/ViewAidsController.h"
#include "checks/ChecksController.h"
#include "documents/Child.h"
#include "documents/DocumentsController.h"
#include "documents/UndoController.h"
#include "livepreview/LivePreviewController.h"
#include "tags/TagsController.h"
#include "textcontrol/RichTextBox.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// The documents' workspace is the shell's: the list of document windows, their count and the
// current one. What is done to a document's text and file is the documents' and undo
// controllers'; the operations the program knows by name stay on the window as forwards.

void Main::setCurrentDocument(Child* doc) {
    current_form = doc ? static_cast<QWidget*>(doc) : this;
    // The Problems list follows the current document (not yet made while the window starts).
    if (checks_) {
        checks_->current_document_changed();
    }
    if (live_preview_) {
        live_preview_->current_document_changed();
    }
    if (tag_aids_) {
        tag_aids_->current_document_changed();
    }
}

void Main::addBottomDock(QDockWidget* dock) {
    addDockWidget(Qt::BottomDockWidgetArea, dock);
}

void Main::addDocument(Child* doc) {
    ++files_open;
    documents_ << doc;
    QMdiSubWindow* sub = mdi_->addSubWindow(doc);
    sub->setWindowIcon(windowIcon());
    // The window takes its designed size; the frame comes out of it.
    sub->resize(doc->sizeHint());
    sub->hide();
    enable_buttons(true);
    view_aids_->attach(*doc);
}

void Main::showDocument(Child* doc) {
    show_document(qobject_cast<QMdiSubWindow*>(doc->parentWidget()));
}

void Main::test_refocus() {
    // Nearly every command ends here; typing after it is an undo step of its own.
    undo_controller_->end_typing_run();
    Child* doc = current_child();
    if (files_open <= 0 || !doc) {
        return;
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(doc->parentWidget());
    sub->show();
    if (mdi_->activeSubWindow() != sub) {
        mdi_->setActiveSubWindow(sub);
    }
    doc->RTB1->setFocus();
}

void Main::child_unloaded(Child* child) {
    documents_.removeOne(child);
    --files_open;
    undo_controller_->history.drop(child);
    if (!documents_.isEmpty()) {
        child->parentWidget()->hide();
        QMdiSubWindow* active = mdi_->activeSubWindow();
        Child* next = active ? qobject_cast<Child*>(active->widget()) : nullptr;
        if (!next || next == child) {
            next = documents_.last();
        }
        current_form = next;
    } else {
        tags_->unload_the_toolbars();
        enable_buttons(false);
        current_form = this;
    }
    set_undo_buttons();
}

void Main::do_new(int show) {
    documents_controller_->do_new(show);
}

void Main::do_open(const QString& filename) {
    documents_controller_->do_open(filename);
}

void Main::do_close() {
    documents_controller_->do_close();
}

void Main::do_status(int always) {
    documents_controller_->do_status(always);
}

int Main::do_save() {
    return documents_controller_->do_save();
}

bool Main::do_saveas(bool ok_to_overwrite) {
    return documents_controller_->do_saveas(ok_to_overwrite);
}

void Main::do_paste_selection(int pos) {
    documents_controller_->do_paste_selection(pos);
}

void Main::undo_push() {
    undo_controller_->undo_push();
}

void Main::typing_starts(Child& doc) {
    undo_controller_->typing_starts(doc);
    tag_aids_->typing_starts(doc);
}

void Main::typing_ended(Child& doc, bool changed, bool lineBreak) {
    // The aids' edits first: the undo step the key ends then holds them too.
    tag_aids_->typing_ended(doc, changed);
    undo_controller_->typing_ended(doc, changed, lineBreak);
}
