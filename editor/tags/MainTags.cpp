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
