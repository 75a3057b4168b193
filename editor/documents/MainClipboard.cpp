#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "shell/Main.h"

#include <QClipboard>
#include <QGuiApplication>

// Cut, Copy and Paste exchange plain text with the system clipboard; Cut and Paste take an
// undo snapshot first.

void Main::do_cut() {
    Child* doc = current_child();
    if (!doc) {
        return;
    }
    undo_push();
    QGuiApplication::clipboard()->setText(doc->RTB1->selText());
    doc->RTB1->setSelText(QString());
    test_refocus();
}

void Main::do_copy() {
    Child* doc = current_child();
    if (!doc) {
        return;
    }
    QGuiApplication::clipboard()->setText(doc->RTB1->selText());
    test_refocus();
}

void Main::do_paste() {
    Child* doc = current_child();
    if (!doc) {
        return;
    }
    undo_push();
    doc->RTB1->setSelText(QGuiApplication::clipboard()->text());
    test_refocus();
}

void Main::do_select_all() {
    if (Child* doc = current_child()) {
        doc->RTB1->setSelStart(0);
        doc->RTB1->setSelLength(doc->RTB1->length());
    }
}
