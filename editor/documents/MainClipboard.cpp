#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "shell/Main.h"

#include <QClipboard>
#include <QGuiApplication>

// Cut, Copy and Paste exchange plain text with the system clipboard, and the middle button
// pastes the X selection's; every change takes an undo snapshot first.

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

void Main::do_paste_selection(int pos) {
    Child* doc = current_child();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!doc || !clipboard->supportsSelection()) {
        return;
    }
    // Read before the caret moves: the selection may be the document's own.
    const QString text = clipboard->text(QClipboard::Selection);
    if (!text.isEmpty()) {
        undo_push();
    }
    doc->RTB1->setSelStart(pos);
    if (!text.isEmpty()) {
        doc->RTB1->setSelText(text);
    }
    test_refocus();
}

void Main::do_select_all() {
    if (Child* doc = current_child()) {
        doc->RTB1->setSelStart(0);
        doc->RTB1->setSelLength(doc->RTB1->length());
    }
}
