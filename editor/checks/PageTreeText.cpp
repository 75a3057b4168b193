// How the tree reads a page's text: PageTree's members for characters, and for the text of
// <style> elements, which the builder is given.
#include "PageTree.h"

#include <algorithm>

namespace {

using T = HtmlTag;

// NUL is not a blank here, so callers that want to pass over it test for it as well.
bool textBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool textTag(HtmlTag tag, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

} // namespace

// Style text is reported as the range from the segment's start to tokenBegin_, so this has to run
// while tokenBegin_ still marks the end of the text. With no segment open it does nothing.
void PageTree::flush() {
    if (segment_.open && segment_.style && !segment_.cdata) {
        builder_.styleText(segment_.from, tokenBegin_);
    }
    segment_.open = false;
}

void PageTree::insertText(qsizetype from, qsizetype to, bool cdata) {
    if (from >= to) {
        return;
    }
    if (!segment_.open) {
        // Whether the text is a style's is decided only here; pieces that follow join the segment
        // unchanged until flush() closes it.
        segment_ = {true, !open_.empty() && open_.current().tag == T::Style, false,
                    from == textBegin_ ? tokenBegin_ : from};
    }
    if (segment_.style) {
        // The latest piece with a character that counts decides the flag which makes flush() hold
        // the text back. In a CDATA piece a blank counts too; in a plain piece only a non-blank
        // does, and NULs count in neither.
        for (qsizetype k = from; k < to; ++k) {
            const char c = text_[k];
            if (c != '\0' && (cdata || !textBlank(c))) {
                segment_.cdata = cdata;
                break;
            }
        }
    }
}

// Reads the characters from `from` as the mode reads them, and answers where the rest starts
// that is to be read again (in the mode the characters switched to).
qsizetype PageTree::characters(Mode mode, qsizetype from, qsizetype to, bool cdata) {
    qsizetype solid = from;
    while (solid < to && textBlank(text_[solid])) {
        ++solid;
    }
    // Captures `to` by reference: some cases below lower it for a call so that only the blanks are
    // read.
    const auto inBody = [&] {
        qsizetype k = from;
        while (k < to && text_[k] == '\0') {
            ++k;
        }
        if (k < to) {
            // Anything but NULs carries the open formatting on.
            open_.reconstruct();
            insertText(k, to, cdata);
        }
        // Once false, framesetOk_ stays false, and the loop ends at the first character that is
        // neither blank nor NUL.
        for (; framesetOk_ && k < to; ++k) {
            framesetOk_ = text_[k] == '\0' || textBlank(text_[k]);
        }
        return to;
    };
    switch (mode) {
    // Blanks are dropped in the first three modes. An "x" in an empty document is handed back
    // unread from Initial through AfterHead, which open html and head, close head and open body,
    // until InBody inserts it.
    case Mode::Initial:
        if (solid < to) {
            mode_ = Mode::BeforeHtml;
        }
        return solid;
    case Mode::BeforeHtml:
        if (solid < to) {
            open_.push(T::Html);
            mode_ = Mode::BeforeHead;
        }
        return solid;
    case Mode::BeforeHead:
        if (solid < to) {
            open_.push(T::Head);
            hasHead_ = true;
            headId_ = open_.current().id;
            mode_ = Mode::InHead;
        }
        return solid;
    case Mode::InHead:
    case Mode::InHeadNoscript:
    case Mode::AfterHead:
        insertText(from, solid, cdata);
        if (solid < to) {
            if (mode == Mode::AfterHead) {
                markBody();
                open_.push(T::Body);
                bodyNames_.clear();
                mode_ = Mode::InBody;
            } else {
                open_.pop();
                // Text in a head's noscript leaves in two steps: this pop returns to InHead, which
                // reads the rest again and pops once more.
                mode_ = mode == Mode::InHead ? Mode::AfterHead : Mode::InHead;
            }
        }
        return solid;
    case Mode::Text:
        insertText(from, to, cdata);
        return to;
    case Mode::InTable:
    case Mode::InTableBody:
    case Mode::InRow:
        // Blanks and NULs directly in the table's structure go in without reopening formatting or
        // touching framesetOk_; one other character sends the whole run through inBody.
        if (textTag(open_.current().tag, {T::Table, T::Tbody, T::Tfoot, T::Thead, T::Tr}) &&
            open_.current().space == Space::Html) {
            bool any = false;
            for (qsizetype k = from; k < to && !any; ++k) {
                any = text_[k] != '\0' && !textBlank(text_[k]);
            }
            if (!any) {
                insertText(from, to, cdata);
                return to;
            }
        }
        return inBody();
    case Mode::InSelect:
    case Mode::InSelectInTable:
        insertText(from, to, cdata);
        return to;
    case Mode::InColumnGroup:
        insertText(from, solid, cdata);
        if (solid < to) {
            // With no colgroup to close, one character is dropped and the mode stays; otherwise
            // the same character is read again in InTable.
            if (!open_.current().is(T::Colgroup)) {
                return solid + 1;
            }
            open_.pop();
            mode_ = Mode::InTable;
        }
        return solid;
    case Mode::AfterBody:
    case Mode::AfterAfterBody: {
        const qsizetype end = to;
        if (solid > from) {
            // Only the blanks are read as body text; `to` is put back, and the rest is read again
            // in InBody.
            to = solid;
            inBody();
            to = end;
        }
        if (solid < end) {
            mode_ = Mode::InBody;
        }
        return solid;
    }
    case Mode::InFrameset:
    case Mode::AfterFrameset:
    case Mode::AfterAfterFrameset:
        if (solid > from) {
            if (mode == Mode::AfterAfterFrameset) {
                const qsizetype end = to;
                to = solid;
                inBody();
                to = end;
            } else {
                insertText(from, solid, cdata);
            }
        }
        // Drops one solid character a call: " ab" keeps the blank and answers 2, then the next
        // call drops the "b".
        return solid < to ? solid + 1 : to;
    default:
        return inBody();
    }
}
