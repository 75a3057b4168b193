// How the tree reads the tags of a page's body: PageTree's members for its main mode.
#include "PageTree.h"
#include "checks/PageChars.h"

#include <algorithm>

namespace {

using T = HtmlTag;
using State = HtmlTokenizer::State;

bool inList(HtmlTag tag, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The first attribute named type decides the answer, compared without regard to case, and a later
// duplicate is not looked at. With no such attribute the answer is false, so a bare <input> counts
// as visible.
bool typeHidden(const HtmlTokenizer::Token& t) {
    for (const PageFactsBuilder::Attribute& a : t.attributes) {
        if (PageChars::named(a.name, "type")) {
            return a.value.compare("hidden", Qt::CaseInsensitive) == 0;
        }
    }
    return false;
}

} // namespace

// Every path here answers true, meaning the tag is used up even if it made no element: the tags
// handed to startInHead() are ones it consumes too. Callers in other modes rely on that when they
// pass a tag on. An end of an element that the tag implies, such as an open <p> before a <div>,
// has to come before insert(), or the new element would land inside the old one.
bool PageTree::startInBody(const Token& t) {
    using S = OpenElements::Scope;
    // An <image> tag is read as <img>. The cases below must therefore use tag, not t.tag, or the
    // element would go in under the wrong name.
    const HtmlTag tag = t.tag == T::Image ? T::Img : t.tag;
    const auto closeP = [this] {
        if (open_.inScope(T::P, S::Button)) {
            open_.closeP();
        }
    };
    switch (tag) {
    case T::Html:
        if (!open_.contains(T::Template)) {
            merge(t, htmlNames_);
        }
        return true;
    case T::Base:
    case T::Basefont:
    case T::Bgsound:
    case T::Link:
    case T::Meta:
    case T::Noframes:
    case T::Script:
    case T::Style:
    case T::Template:
    case T::Title:
        return startInHead(t);
    case T::Body:
        // Entry 0 of the stack is the <html> element and entry 1 the body, when there is one. A
        // second <body> opens nothing: it clears framesetOk_ and merges its attributes. Inside a
        // <template>, or where entry 1 is something else, the tag is dropped.
        if (open_.size() >= 2 && open_.at(1).is(T::Body) && !open_.contains(T::Template)) {
            framesetOk_ = false;
            merge(t, bodyNames_);
        }
        return true;
    case T::Frameset:
        // A body opened by a written <body> tag has framesetOk_ cleared at once in start(), so
        // this is for a body that was opened without its tag and has held nothing so far that
        // clears the flag.
        if (open_.size() >= 2 && open_.at(1).is(T::Body) && framesetOk_) {
            // The body goes, and all it held.
            dropBody();
            // The root stays: popping stops at one entry, so the <frameset> becomes a child of
            // <html>.
            while (open_.size() > 1) {
                open_.pop();
            }
            insert(t, T::Frameset);
            mode_ = Mode::InFrameset;
        }
        return true;
    case T::Address:
    case T::Article:
    case T::Aside:
    case T::Blockquote:
    case T::Center:
    case T::Details:
    case T::Dir:
    case T::Div:
    case T::Dl:
    case T::Fieldset:
    case T::Figcaption:
    case T::Figure:
    case T::Footer:
    case T::Header:
    case T::Hgroup:
    case T::Main:
    case T::Menu:
    case T::Nav:
    case T::Ol:
    case T::P:
    case T::Section:
    case T::Summary:
    case T::Ul:
        closeP();
        insert(t, tag);
        return true;
    case T::H1:
    case T::H2:
    case T::H3:
    case T::H4:
    case T::H5:
    case T::H6:
        closeP();
        // Only a heading on top of the stack is closed. <h1><h2> makes two siblings, but in
        // <h1><b><h2> the top is the <b>, so the <h2> goes inside the <h1>.
        if (open_.current().space == Space::Html &&
            inList(open_.current().tag, {T::H1, T::H2, T::H3, T::H4, T::H5, T::H6})) {
            open_.pop();
        }
        insert(t, tag);
        return true;
    case T::Pre:
    case T::Listing:
        closeP();
        insert(t, tag);
        framesetOk_ = false;
        return true;
    case T::Form:
        // Forms do not nest, so a <form> is dropped while another is remembered. Inside a
        // <template> that does not apply, and such a form is not remembered either, which leaves
        // hasForm_ and formId_ to the page's own form.
        if (hasForm_ && !open_.contains(T::Template)) {
            return true;
        }
        closeP();
        insert(t, tag);
        if (!open_.contains(T::Template)) {
            hasForm_ = true;
            formId_ = open_.current().id;
        }
        return true;
    case T::Li:
    case T::Dd:
    case T::Dt:
        framesetOk_ = false;
        // Looks down the stack for an item this one ends. In <li><div><li> the <div> is passed
        // over and the first <li> is closed with it; in <li><ul><li> the <ul> stops the search, so
        // the new item nests. A <dt> and a <dd> end each other.
        for (qsizetype k = open_.size() - 1; k >= 0; --k) {
            const OpenElements::Element& node = open_.at(k);
            const bool same = tag == T::Li ? node.is(T::Li) : node.is(T::Dd) || node.is(T::Dt);
            if (same) {
                // The tag is copied before anything is popped, since node may refer to an entry
                // that the next two calls take off.
                const HtmlTag closing = node.tag;
                open_.generateImpliedEnds(closing);
                open_.popUntil({closing});
                break;
            }
            if (open_.special(node) && !(node.is(T::Address) || node.is(T::Div) || node.is(T::P))) {
                break;
            }
        }
        closeP();
        insert(t, tag);
        return true;
    case T::Plaintext:
        closeP();
        insert(t, tag);
        // Nothing ends this state with a tag: what follows <plaintext> is text to the end of the
        // page.
        next_ = State::PlainText;
        return true;
    case T::Button:
        // Buttons do not nest: one still open in scope is closed, with all it holds, before the
        // new one goes in.
        if (open_.inScope(T::Button)) {
            open_.generateImpliedEnds();
            open_.popUntil({T::Button});
        }
        open_.reconstruct();
        insert(t, tag);
        framesetOk_ = false;
        return true;
    case T::A:
        // An <a> inside an open <a> ends the earlier one first. The id is read before adopt()
        // runs, since adopt() may rearrange both the stack and the formatting list. The two
        // removals afterwards go by that id, so they find the old link wherever it was left.
        if (const int a = open_.formattingId(T::A); a >= 0) {
            if (!open_.adopt(T::A)) {
                open_.anyOtherEnd(T::A);
            }
            open_.removeFormatting(a);
            open_.remove(a);
        }
        open_.reconstruct();
        insertFormatting(t);
        return true;
    case T::B:
    case T::Big:
    case T::Code:
    case T::Em:
    case T::Font:
    case T::I:
    case T::S:
    case T::Small:
    case T::Strike:
    case T::Strong:
    case T::Tt:
    case T::U:
        // Formatting closed along with its parent is opened again first. In <p><b>one</p><i> the
        // end of the <p> takes the <b> off the stack, and reconstruct() puts it back, so the <i>
        // goes inside a <b>.
        open_.reconstruct();
        insertFormatting(t);
        return true;
    case T::Nobr:
        open_.reconstruct();
        if (open_.inScope(T::Nobr)) {
            if (!open_.adopt(T::Nobr)) {
                open_.anyOtherEnd(T::Nobr);
            }
            // Closing the old <nobr> can take other formatting off with it, so the list is
            // reopened a second time.
            open_.reconstruct();
        }
        insertFormatting(t);
        return true;
    case T::Applet:
    case T::Marquee:
    case T::Object:
        open_.reconstruct();
        insert(t, tag);
        // The marker keeps formatting from outside from being reopened in here, and formatting
        // from in here from leaking out. endInBody() clears back to it at the matching end tag.
        open_.pushMarker();
        framesetOk_ = false;
        return true;
    case T::Table:
        // In quirks mode a <table> stays inside an open <p>; otherwise it ends the paragraph.
        if (!quirks_) {
            closeP();
        }
        insert(t, tag);
        framesetOk_ = false;
        mode_ = Mode::InTable;
        return true;
    case T::Area:
    case T::Br:
    case T::Embed:
    case T::Img:
    case T::Keygen:
    case T::Wbr:
    case T::Input:
        open_.reconstruct();
        insertVoid(t, tag);
        // The flag can go from true to false here but not back. <input type="HIDDEN"> leaves it as
        // it was, while <br>, <img> or an <input> of another type clears it.
        framesetOk_ = framesetOk_ && tag == T::Input && typeHidden(t);
        return true;
    case T::Menuitem:
    case T::Param:
    case T::Source:
    case T::Track:
        insertVoid(t, tag);
        return true;
    case T::Hr:
        closeP();
        insertVoid(t, tag);
        framesetOk_ = false;
        return true;
    case T::Isindex: {
        if (hasForm_ && !open_.contains(T::Template)) {
            return true;
        }
        closeP();
        // One tag stands for a form holding a rule, a labelled input and a second rule. The
        // elements are pushed and popped by hand, and the input is given to the builder directly
        // with the filtered attributes: <isindex name=a prompt=b class=c> yields an <input> with
        // just the class.
        open_.push(T::Form);
        open_.push(T::Hr);
        open_.pop();
        open_.reconstruct();
        open_.push(T::Label);
        // The input takes the tag's attributes but those the form and its label take.
        std::vector<PageFactsBuilder::Attribute> kept;
        for (const PageFactsBuilder::Attribute& a : t.attributes) {
            if (!PageChars::named(a.name, "name") && !PageChars::named(a.name, "action") &&
                !PageChars::named(a.name, "prompt")) {
                kept.push_back(a);
            }
        }
        open_.push(T::Input);
        builder_.element(T::Input, Space::Html, kept, t.origin);
        open_.pop();
        open_.pop();
        open_.push(T::Hr);
        open_.pop();
        open_.pop();
        framesetOk_ = false;
        return true;
    }
    case T::Textarea:
        insert(t, tag);
        next_ = State::RcData;
        framesetOk_ = false;
        // The mode is saved before it is overwritten: end() goes back to original_ at the end tag.
        original_ = mode_;
        mode_ = Mode::Text;
        return true;
    case T::Xmp:
        closeP();
        open_.reconstruct();
        framesetOk_ = false;
        rawText(t, State::RawText);
        return true;
    case T::Iframe:
        framesetOk_ = false;
        rawText(t, State::RawText);
        return true;
    case T::Noembed:
        rawText(t, State::RawText);
        return true;
    case T::Select:
        open_.reconstruct();
        insert(t, tag);
        framesetOk_ = false;
        mode_ = tableMode() ? Mode::InSelectInTable : Mode::InSelect;
        return true;
    case T::Optgroup:
    case T::Option:
        if (open_.current().is(T::Option)) {
            open_.pop();
        }
        open_.reconstruct();
        insert(t, tag);
        return true;
    case T::Rb:
    case T::Rtc:
    case T::Rp:
    case T::Rt:
        if (open_.inScope(T::Ruby)) {
            // An <rt> or <rp> may sit inside an open <rtc>, so that one is named as the element to
            // leave open. <rb> and <rtc> name none.
            open_.generateImpliedEnds(tag == T::Rp || tag == T::Rt ? T::Rtc : T::Unknown);
        }
        insert(t, tag);
        return true;
    case T::Math:
    case T::Svg:
        open_.reconstruct();
        insert(t, tag, tag == T::Svg ? Space::Svg : Space::MathMl);
        // A self-closing <svg/> or <math/> holds nothing, so it is popped at once and what follows
        // is HTML again.
        if (t.selfClosing) {
            open_.pop();
        }
        return true;
    case T::Caption:
    case T::Col:
    case T::Colgroup:
    case T::Frame:
    case T::Head:
    case T::Tbody:
    case T::Td:
    case T::Tfoot:
    case T::Th:
    case T::Thead:
    case T::Tr:
        // These make no element in a body, but what they enclose is still read: <td><b> outside a
        // table gives a <b>.
        return true;
    default:
        open_.reconstruct();
        insert(t, tag);
        return true;
    }
}

bool PageTree::endInBody(const Token& t) {
    using S = OpenElements::Scope;
    const HtmlTag tag = t.tag;
    switch (tag) {
    case T::Template:
        return endInHead(t);
    case T::Body:
    case T::Html:
        if (open_.inScope(T::Body)) {
            mode_ = Mode::AfterBody;
            // The body stays on the stack; only the mode changes. </body> is used up here, while
            // </html> answers false so that the AfterBody mode reads it as well.
            return tag == T::Body;
        }
        return true;
    case T::Address:
    case T::Article:
    case T::Aside:
    case T::Blockquote:
    case T::Button:
    case T::Center:
    case T::Details:
    case T::Dir:
    case T::Div:
    case T::Dl:
    case T::Fieldset:
    case T::Figcaption:
    case T::Figure:
    case T::Footer:
    case T::Header:
    case T::Hgroup:
    case T::Listing:
    case T::Main:
    case T::Menu:
    case T::Nav:
    case T::Ol:
    case T::Pre:
    case T::Section:
    case T::Summary:
    case T::Ul:
        if (open_.inScope(tag)) {
            open_.generateImpliedEnds();
            open_.popUntil({tag});
        }
        return true;
    case T::Form:
        if (!open_.contains(T::Template)) {
            const bool had = hasForm_;
            hasForm_ = false;
            // The form is taken out by its id, not popped to. In <form><div></form> the <div>
            // stays open and only the form leaves the stack from beneath it. The remembered form
            // is forgotten even if it is no longer in scope, so a later <form> can open.
            if (had && open_.idInScope(formId_)) {
                open_.generateImpliedEnds();
                open_.remove(formId_);
            }
        } else if (open_.inScope(T::Form)) {
            open_.generateImpliedEnds();
            open_.popUntil({T::Form});
        }
        return true;
    case T::P:
        // A </p> with no paragraph to close makes an empty one: it is pushed here and closed just
        // below.
        if (!open_.inScope(T::P, S::Button)) {
            open_.push(T::P);
        }
        open_.closeP();
        return true;
    case T::Li:
    case T::Dd:
    case T::Dt:
        // An <li> is looked for in a narrower scope than <dd> and <dt>: in <li><ul></li> the <ul>
        // hides the outer item, and the end tag is dropped.
        if (open_.inScope(tag, tag == T::Li ? S::ListItem : S::Default)) {
            open_.generateImpliedEnds(tag);
            open_.popUntil({tag});
        }
        return true;
    case T::H1:
    case T::H2:
    case T::H3:
    case T::H4:
    case T::H5:
    case T::H6:
        if (open_.anyInScope({T::H1, T::H2, T::H3, T::H4, T::H5, T::H6})) {
            open_.generateImpliedEnds();
            // The levels need not match: </h3> closes an open <h2>.
            open_.popUntil({T::H1, T::H2, T::H3, T::H4, T::H5, T::H6});
        }
        return true;
    case T::Applet:
    case T::Marquee:
    case T::Object:
        if (open_.inScope(tag)) {
            open_.generateImpliedEnds();
            open_.popUntil({tag});
            open_.clearToMarker();
        }
        return true;
    case T::Br:
        // A </br> acts as a <br> with no attributes.
        open_.reconstruct();
        open_.push(T::Br);
        open_.pop();
        framesetOk_ = false;
        return true;
    default:
        if (HtmlTags::formatting(tag)) {
            // adopt() sorts out misnested formatting such as <b><i></b></i>. When it answers
            // false, the end tag is treated like that of an ordinary element.
            if (!open_.adopt(tag)) {
                open_.anyOtherEnd(tag);
            }
        } else {
            open_.anyOtherEnd(tag);
        }
        return true;
    }
}
