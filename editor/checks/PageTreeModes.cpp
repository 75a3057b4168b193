// How each of the tree's modes reads a tag: PageTree's members that follow the modes.
#include "PageTree.h"
#include "checks/PageChars.h"

#include <algorithm>

namespace {

using T = HtmlTag;
using State = HtmlTokenizer::State;

bool among(HtmlTag tag, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

} // namespace

// True means the tag is used up; false means the mode or the stack has changed and the same tag
// must be read again in mode_. A page that begins with <p> is read six times: Initial, BeforeHtml,
// BeforeHead, InHead and AfterHead answer false, opening <html>, <head> and <body> or closing the
// head on the way, and InBody then makes the paragraph.
bool PageTree::start(Mode mode, const Token& t) {
    switch (mode) {
    case Mode::Initial:
        mode_ = Mode::BeforeHtml;
        return false;
    case Mode::BeforeHtml:
        mode_ = Mode::BeforeHead;
        if (t.tag == T::Html) {
            insert(t, T::Html);
            // The names are kept so that merge() can tell which attributes a later <html> tag
            // would repeat.
            for (const PageFactsBuilder::Attribute& a : t.attributes) {
                htmlNames_.push_back(a.name.toByteArray());
            }
            return true;
        }
        open_.push(T::Html);
        return false;
    case Mode::BeforeHead:
        // A second <html> here opens the head first, as the reader the tree is checked
        // against reads it.
        hasHead_ = true;
        mode_ = Mode::InHead;
        if (t.tag == T::Head) {
            insert(t, T::Head);
            headId_ = open_.current().id;
            return true;
        }
        open_.push(T::Head);
        headId_ = open_.current().id;
        return false;
    case Mode::InHead:
        return startInHead(t);
    case Mode::InHeadNoscript:
        if (t.tag == T::Html) {
            return startInBody(t);
        }
        if (among(t.tag, {T::Basefont, T::Bgsound, T::Link, T::Meta, T::Noframes, T::Style})) {
            return startInHead(t);
        }
        if (t.tag == T::Head || t.tag == T::Noscript) {
            return true;
        }
        // Other tags end the <noscript> and are read again in the head. In <noscript><p> the <p>
        // then closes the head too and ends up in the body.
        open_.pop();
        mode_ = Mode::InHead;
        return false;
    case Mode::AfterHead:
        if (t.tag == T::Html) {
            return startInBody(t);
        }
        if (t.tag == T::Body || t.tag == T::Frameset) {
            // The mark has to be set before the insert, so that the body's own facts lie after it
            // and go when a <frameset> takes the body's place.
            markBody();
            insert(t, t.tag);
            if (t.tag == T::Body) {
                bodyNames_.clear();
                for (const PageFactsBuilder::Attribute& a : t.attributes) {
                    bodyNames_.push_back(a.name.toByteArray());
                }
                framesetOk_ = false;
            }
            mode_ = t.tag == T::Body ? Mode::InBody : Mode::InFrameset;
            return true;
        }
        if (among(t.tag, {T::Base, T::Basefont, T::Bgsound, T::Link, T::Meta, T::Noframes,
                          T::Script, T::Style, T::Template, T::Title})) {
            // The head, open again for it.
            open_.push(T::Head);
            // The reopened head is removed by id, not popped, because startInHead() may leave a
            // <style>, <script> or <template> open above it. Its answer can be ignored: it
            // consumes each of the tags listed.
            const int head = open_.current().id;
            startInHead(t);
            open_.remove(head);
            return true;
        }
        if (t.tag == T::Head) {
            return true;
        }
        markBody();
        open_.push(T::Body);
        // A body opened without its tag has no attributes yet, so a later <body> tag may set all
        // of its own. framesetOk_ is left alone here, which lets a <frameset> still replace this
        // body.
        bodyNames_.clear();
        mode_ = Mode::InBody;
        return false;
    case Mode::InBody:
        return startInBody(t);
    case Mode::Text:
        return true;
    case Mode::InTable:
        return startInTable(t);
    case Mode::InCaption:
    case Mode::InColumnGroup:
    case Mode::InTableBody:
    case Mode::InRow:
    case Mode::InCell:
        return startInTableParts(mode, t);
    case Mode::InSelect:
    case Mode::InSelectInTable:
        return startInSelect(mode, t);
    case Mode::InTemplate:
        return startInTemplate(t);
    case Mode::AfterBody:
    case Mode::AfterAfterBody:
        if (t.tag == T::Html) {
            return startInBody(t);
        }
        // The body was not popped at its end tag, so going back to InBody is enough: in </body><p>
        // the paragraph goes into the same body.
        mode_ = Mode::InBody;
        return false;
    case Mode::InFrameset:
    case Mode::AfterFrameset:
    case Mode::AfterAfterFrameset:
        return startInFrameset(mode, t);
    }
    return true;
}

// Answers as start() does. The caller must pass the tag again, with the new mode_, for as long as
// the answer is false.
bool PageTree::end(Mode mode, const Token& t) {
    const HtmlTag tag = t.tag;
    // Before the body exists, these four end tags count as a sign that content has begun, and the
    // others are dropped. A page that begins with </p> gets nothing from it, while one that begins
    // with </br> gets <html>, <head>, <body> and a <br>.
    const bool breaks = among(tag, {T::Head, T::Body, T::Html, T::Br});
    switch (mode) {
    case Mode::Initial:
        mode_ = Mode::BeforeHtml;
        return false;
    case Mode::BeforeHtml:
        if (!breaks) {
            return true;
        }
        open_.push(T::Html);
        mode_ = Mode::BeforeHead;
        return false;
    case Mode::BeforeHead:
        if (!breaks) {
            return true;
        }
        open_.push(T::Head);
        hasHead_ = true;
        headId_ = open_.current().id;
        mode_ = Mode::InHead;
        return false;
    case Mode::InHead:
        return endInHead(t);
    case Mode::InHeadNoscript:
        if (tag == T::Noscript || tag == T::Br) {
            open_.pop();
            mode_ = Mode::InHead;
            // </br> closes the <noscript> too, but is then read again in the head.
            return tag == T::Noscript;
        }
        return true;
    case Mode::AfterHead:
        if (tag == T::Template) {
            return endInHead(t);
        }
        if (tag != T::Body && tag != T::Html && tag != T::Br) {
            return true;
        }
        markBody();
        open_.push(T::Body);
        bodyNames_.clear();
        mode_ = Mode::InBody;
        return false;
    case Mode::InBody:
        return endInBody(t);
    case Mode::Text:
        // The element whose text was being read is on top, so whatever the end tag is, one pop
        // closes it and the mode saved before the text returns.
        open_.pop();
        mode_ = original_;
        return true;
    case Mode::InTable:
        return endInTable(t);
    case Mode::InCaption:
    case Mode::InColumnGroup:
    case Mode::InTableBody:
    case Mode::InRow:
    case Mode::InCell:
        return endInTableParts(mode, t);
    case Mode::InSelect:
    case Mode::InSelectInTable:
        return endInSelect(mode, t);
    case Mode::InTemplate:
        return tag == T::Template ? endInHead(t) : true;
    case Mode::AfterBody:
        if (tag == T::Html) {
            mode_ = Mode::AfterAfterBody;
            return true;
        }
        mode_ = Mode::InBody;
        return false;
    case Mode::AfterAfterBody:
        mode_ = Mode::InBody;
        return false;
    case Mode::InFrameset:
        // The size check keeps the <html> element on the stack. With nested framesets the mode
        // stays until the outermost is closed, when the top is no longer a <frameset>.
        if (tag == T::Frameset && open_.size() > 1) {
            open_.pop();
            if (!open_.current().is(T::Frameset)) {
                mode_ = Mode::AfterFrameset;
            }
        }
        return true;
    case Mode::AfterFrameset:
        if (tag == T::Html) {
            mode_ = Mode::AfterAfterFrameset;
        }
        return true;
    case Mode::AfterAfterFrameset:
        return true;
    }
    return true;
}

// Other modes use this for the tags they share with the head. They must pass just the ones with a
// case of their own, as the default pops the top element on the understanding that it is the
// <head>, and would take off something else in another mode.
bool PageTree::startInHead(const Token& t) {
    switch (t.tag) {
    case T::Html:
        return startInBody(t);
    case T::Base:
    case T::Basefont:
    case T::Bgsound:
    case T::Link:
    case T::Meta:
        insertVoid(t, t.tag);
        return true;
    case T::Title:
        rawText(t, State::RcData);
        return true;
    // What a <noscript> in the head holds is read as tags, not as raw text, so the <link>, <meta>
    // and <style> tags in it make elements.
    case T::Noscript:
        insert(t, T::Noscript);
        mode_ = Mode::InHeadNoscript;
        return true;
    case T::Noframes:
    case T::Style:
        rawText(t, State::RawText);
        return true;
    case T::Script:
        rawText(t, State::ScriptData);
        return true;
    case T::Template:
        insert(t, T::Template);
        // Three things are opened together for a <template>: the element, a marker in the
        // formatting list and an entry in templateModes_. endInHead() undoes all three, and
        // leaving one out would put the outer page's state out of step.
        open_.pushMarker();
        framesetOk_ = false;
        mode_ = Mode::InTemplate;
        templateModes_.push_back(Mode::InTemplate);
        return true;
    case T::Head:
        return true;
    default:
        // The first tag that does not belong in the head ends it and is read again after it.
        open_.pop();
        mode_ = Mode::AfterHead;
        return false;
    }
}

// Modes other than InHead pass only </template> to this, so the pop for </head>, </body>, </html>
// and </br> meets the head.
bool PageTree::endInHead(const Token& t) {
    switch (t.tag) {
    case T::Head:
    case T::Body:
    case T::Html:
    case T::Br:
        open_.pop();
        mode_ = Mode::AfterHead;
        return t.tag == T::Head;
    case T::Template:
        // Without an open <template> the end tag is dropped, since popUntil() would have nothing
        // to stop at.
        if (open_.contains(T::Template)) {
            open_.popUntil({T::Template});
            open_.clearToMarker();
            if (!templateModes_.empty()) {
                templateModes_.pop_back();
            }
            // This comes last, when neither the stack nor templateModes_ holds the closed template
            // any more, so that the mode is worked out from what is left.
            resetMode();
        }
        return true;
    default:
        return true;
    }
}

// The first tag that is not head content settles what kind of content the template holds.
// <template><td> goes to InRow, so the cell is put straight into the template, with no <tr> or
// <tbody> made up around it as in a table.
bool PageTree::startInTemplate(const Token& t) {
    if (among(t.tag, {T::Base, T::Basefont, T::Bgsound, T::Link, T::Meta, T::Noframes, T::Script,
                      T::Style, T::Template, T::Title})) {
        return startInHead(t);
    }
    Mode next = Mode::InBody;
    if (among(t.tag, {T::Caption, T::Colgroup, T::Tbody, T::Tfoot, T::Thead})) {
        next = Mode::InTable;
    } else if (t.tag == T::Col) {
        next = Mode::InColumnGroup;
    } else if (t.tag == T::Tr) {
        next = Mode::InTableBody;
    } else if (t.tag == T::Td || t.tag == T::Th) {
        next = Mode::InRow;
    }
    if (!templateModes_.empty()) {
        // The entry is replaced, not added to, which keeps one entry for each open template and
        // matches the single pop_back() in endInHead().
        templateModes_.back() = next;
    }
    mode_ = next;
    return false;
}

// Tags other than these four make nothing here, and <frameset> and <frame> count just while a
// frameset is open.
bool PageTree::startInFrameset(Mode mode, const Token& t) {
    if (t.tag == T::Html) {
        return startInBody(t);
    }
    if (t.tag == T::Noframes) {
        return startInHead(t);
    }
    if (mode == Mode::InFrameset && t.tag == T::Frameset) {
        insert(t, T::Frameset);
    } else if (mode == Mode::InFrameset && t.tag == T::Frame) {
        insertVoid(t, T::Frame);
    }
    return true;
}

// Reads a tag inside SVG or MathML. The HTML tags listed end the foreign content, and the answer
// false has them read again by the HTML rules; others become elements of the namespace they stand
// in.
bool PageTree::startForeign(const Token& t) {
    const bool font = t.tag == T::Font;
    bool breakout =
        among(t.tag, {T::B,      T::Big,    T::Blockquote, T::Body,    T::Br,    T::Center, T::Code,
                      T::Dd,     T::Div,    T::Dl,         T::Dt,      T::Em,    T::Embed,  T::H1,
                      T::H2,     T::H3,     T::H4,         T::H5,      T::H6,    T::Head,   T::Hr,
                      T::I,      T::Img,    T::Li,         T::Listing, T::Menu,  T::Meta,   T::Nobr,
                      T::Ol,     T::P,      T::Pre,        T::Ruby,    T::S,     T::Small,  T::Span,
                      T::Strong, T::Strike, T::Sub,        T::Sup,     T::Table, T::Tt,     T::U,
                      T::Ul,     T::Var});
    for (const PageFactsBuilder::Attribute& a : t.attributes) {
        // A <font> breaks out only with one of these attributes: <font color=red> is HTML, while a
        // bare <font> stays in the SVG or MathML.
        breakout = breakout ||
                   (font && (PageChars::named(a.name, "color") ||
                             PageChars::named(a.name, "face") || PageChars::named(a.name, "size")));
    }
    if (breakout) {
        // Pops until the top is an HTML element or a place where HTML is allowed inside the
        // foreign content. In <svg><g><p> both the <g> and the <svg> go before the <p> is read.
        while (!open_.empty() && !(open_.current().space == Space::Html ||
                                   open_.current().mathText || open_.current().htmlPoint)) {
            open_.pop();
        }
        return false;
    }
    insert(t, t.tag, open_.current().space);
    // Here the slash counts: <path/> is closed at once, and without this the elements after it
    // would become its children.
    if (t.selfClosing) {
        open_.pop();
    }
    return true;
}

void PageTree::endForeign(const Token& t) {
    const QByteArrayView name = HtmlTokenizer::writtenName(text_, t);
    for (qsizetype k = open_.size() - 1; k > 0;) {
        // Names are compared without regard to case, so </foreignobject> closes a foreignObject.
        // With html, body, svg and g open, </svg> passes over the g, matches at k = 2 and pops
        // until two entries are left.
        if (open_.at(k).name.compare(name, Qt::CaseInsensitive) == 0) {
            while (open_.size() > k) {
                open_.pop();
            }
            return;
        }
        --k;
        // On reaching an HTML element the search is over and the tag is read by the rules of the
        // current mode. The loop body is empty because end() does the work: each turn passes the
        // mode_ the last one left, until the tag is used up or 32 turns have gone by.
        if (open_.at(k).space == Space::Html) {
            for (int again = 0; again < 32 && !end(mode_, t); ++again) {
            }
            return;
        }
    }
}
