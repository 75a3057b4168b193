#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "shell/Main.h"
#include "tags/TagTemplate.h"

void Main::process_tag(const QString& q) {
    Child* doc = current_child();
    if (files_open > 0 && doc && !q.isEmpty()) {
        undo_push();
        const TagTemplate t = TagTemplate::split(q);
        RichTextBox* rtb = doc->RTB1;
        int s = rtb->selStart();
        const int n = rtb->selLength();
        int e = s + n;
        if (!t.leading.isEmpty()) {
            rtb->setSelStart(s);
            rtb->setSelText(t.leading);
            s += static_cast<int>(t.leading.size());
            e += static_cast<int>(t.leading.size());
            rtb->setSelStart(s);
            rtb->setSelLength(n);
        }
        if (!t.trailing.isEmpty()) {
            rtb->setSelStart(e);
            rtb->setSelText(t.trailing);
            rtb->setSelStart(s);
            rtb->setSelLength(n);
        }
    }
    test_refocus();
}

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
