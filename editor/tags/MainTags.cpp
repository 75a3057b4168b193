#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "shell/Main.h"
#include "tags/TagTemplate.h"

void Main::process_tag(const QString& q) {
    if (q.isEmpty()) {
        test_refocus();
        return;
    }
    insert_parts(TagTemplate::split(q));
}

void Main::insert_parts(const TagTemplate& t) {
    Child* doc = current_child();
    if (files_open > 0 && doc) {
        undo_push();
        RichTextBox* rtb = doc->RTB1;
        int s = rtb->selStart();
        const int n = rtb->selLength();
        int e = s + n;
        if (!t.leading.isEmpty()) {
            rtb->setSelStart(s);
            rtb->setSelText(t.leading);
            // The control makes one break of a carriage return and line feed, so the inserted
            // text may be shorter than the template's part: the caret tells where it ended.
            s = rtb->selStart();
            e = s + n;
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
