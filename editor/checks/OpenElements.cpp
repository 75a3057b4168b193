/*
 * Keeps two lists in step while tags are read: the stack of open elements, and the formatting
 * elements that may have to be opened again. Ids join them: push() numbers an element,
 * pushFormatting() lists the current one under that number, and an entry whose id indexOf() no
 * longer finds counts as closed, which is what reconstruct() looks for. The scope questions walk
 * from the newest element down until a boundary stops them. adopt() rearranges both lists when a
 * formatting element ends after a block was opened inside it.
 */
#include "OpenElements.h"

#include <algorithm>

namespace {

using T = HtmlTag;

bool oneOfTags(HtmlTag tag, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// inScope() and its kin test for the element they seek before asking this, so a boundary such as
// td can itself be found in scope. Select works the other way round: everything but optgroup and
// option stops the search.
bool scopeBoundary(const OpenElements::Element& e, OpenElements::Scope scope) {
    using S = OpenElements::Scope;
    using Space = OpenElements::Space;
    if (scope == S::Select) {
        return !(e.is(T::Optgroup) || e.is(T::Option));
    }
    if (e.space == Space::Html) {
        if (scope == S::Table) {
            return oneOfTags(e.tag, {T::Html, T::Table, T::Template});
        }
        return oneOfTags(e.tag, {T::Applet, T::Caption, T::Html, T::Table, T::Td, T::Th, T::Marquee,
                                 T::Object, T::Template}) ||
               (scope == S::ListItem && (e.tag == T::Ol || e.tag == T::Ul)) ||
               (scope == S::Button && e.tag == T::Button);
    }
    if (scope == S::Table) {
        return false;
    }
    if (e.space == Space::MathMl) {
        return oneOfTags(e.tag, {T::Mi, T::Mo, T::Mn, T::Ms, T::Mtext, T::AnnotationXml});
    }
    return oneOfTags(e.tag, {T::Foreignobject, T::Desc, T::Title});
}

} // namespace

OpenElements::OpenElements(std::function<void()> changed) : changed_(std::move(changed)) {}

bool OpenElements::contains(HtmlTag tag) const {
    return std::any_of(stack_.cbegin(), stack_.cend(),
                       [tag](const Element& e) { return e.is(tag); });
}

qsizetype OpenElements::indexOf(int id) const {
    for (qsizetype i = size() - 1; i >= 0; --i) {
        if (stack_[static_cast<std::size_t>(i)].id == id) {
            return i;
        }
    }
    return -1;
}

bool OpenElements::special(const Element& e) const {
    if (e.space == Space::Html) {
        return HtmlTags::special(e.tag);
    }
    // An SVG <title> is not (the reader the tree is checked against leaves it out).
    return !(e.space == Space::Svg && e.tag == T::Title) && scopeBoundary(e, Scope::Default);
}

void OpenElements::push(HtmlTag tag, Space space, bool htmlPoint, QByteArrayView name) {
    changed_();
    Element e;
    // Kept as a view, so the bytes it points to must outlast the element.
    e.name = name;
    e.tag = tag;
    e.space = space;
    e.htmlPoint = htmlPoint;
    e.mathText = space == Space::MathMl && oneOfTags(tag, {T::Mi, T::Mo, T::Mn, T::Ms, T::Mtext});
    // Ids count up and are not handed out again, so a stale formatting entry can't match a newer
    // element of the same tag.
    e.id = nextId_++;
    stack_.push_back(e);
}

void OpenElements::pop() {
    changed_();
    stack_.pop_back();
}

// The element that matches is popped too. With none of the tags open the whole stack is emptied.
void OpenElements::popUntil(std::initializer_list<HtmlTag> tags) {
    while (!stack_.empty()) {
        const bool last = stack_.back().space == Space::Html && oneOfTags(stack_.back().tag, tags);
        pop();
        if (last) {
            return;
        }
    }
}

void OpenElements::remove(int id) {
    const qsizetype i = indexOf(id);
    if (i < 0) {
        return;
    }
    if (i == size() - 1) {
        pop();
        return;
    }
    stack_.erase(stack_.begin() + i);
}

bool OpenElements::inScope(HtmlTag tag, Scope scope) const {
    for (auto e = stack_.crbegin(); e != stack_.crend(); ++e) {
        if (e->is(tag)) {
            return true;
        }
        if (scopeBoundary(*e, scope)) {
            return false;
        }
    }
    return false;
}

bool OpenElements::idInScope(int id) const {
    for (auto e = stack_.crbegin(); e != stack_.crend(); ++e) {
        if (e->id == id) {
            return true;
        }
        if (scopeBoundary(*e, Scope::Default)) {
            return false;
        }
    }
    return false;
}

bool OpenElements::anyInScope(std::initializer_list<HtmlTag> tags, Scope scope) const {
    for (auto e = stack_.crbegin(); e != stack_.crend(); ++e) {
        if (e->space == Space::Html && oneOfTags(e->tag, tags)) {
            return true;
        }
        if (scopeBoundary(*e, scope)) {
            return false;
        }
    }
    return false;
}

// With li spared, a stack ending in ul, li, p loses the p and stops at the li. The default,
// Unknown, is not in the list below and so spares nothing.
void OpenElements::generateImpliedEnds(HtmlTag except) {
    while (!stack_.empty() && current().space == Space::Html && current().tag != except &&
           oneOfTags(current().tag, {T::Dd, T::Dt, T::Li, T::Option, T::Optgroup, T::P, T::Rb,
                                     T::Rp, T::Rt, T::Rtc})) {
        pop();
    }
}

// Needs an open p: without one, popUntil() runs to the bottom of the stack.
void OpenElements::closeP() {
    generateImpliedEnds(T::P);
    popUntil({T::P});
}

qsizetype OpenElements::formattingIndex(int id) const {
    for (qsizetype i = static_cast<qsizetype>(formatting_.size()) - 1; i >= 0; --i) {
        if (formatting_[static_cast<std::size_t>(i)].id == id) {
            return i;
        }
    }
    return -1;
}

// Reads current(), so the element must be pushed on the stack first.
void OpenElements::pushFormatting(std::uint64_t attributes) {
    // No more than three alike since the last marker: the earliest goes.
    int alike = 0;
    // The walk runs backwards, so the last index written here is the oldest match. A fourth alike
    // thus drops the first, and three remain.
    qsizetype earliest = -1;
    for (qsizetype i = static_cast<qsizetype>(formatting_.size()) - 1; i >= 0; --i) {
        const Formatting& f = formatting_[static_cast<std::size_t>(i)];
        if (f.id < 0) {
            break;
        }
        if (f.tag == current().tag && f.attributes == attributes) {
            ++alike;
            earliest = i;
        }
    }
    if (alike >= 3) {
        formatting_.erase(formatting_.begin() + earliest);
    }
    formatting_.push_back({current().id, current().tag, attributes});
}

void OpenElements::pushMarker() {
    formatting_.push_back({});
}

// The marker goes as well; without one the list ends up empty.
void OpenElements::clearToMarker() {
    while (!formatting_.empty()) {
        const bool marker = formatting_.back().id < 0;
        formatting_.pop_back();
        if (marker) {
            return;
        }
    }
}

int OpenElements::formattingId(HtmlTag tag) const {
    for (auto f = formatting_.crbegin(); f != formatting_.crend() && f->id >= 0; ++f) {
        if (f->tag == tag) {
            return f->id;
        }
    }
    return -1;
}

void OpenElements::removeFormatting(int id) {
    const qsizetype i = formattingIndex(id);
    if (i >= 0) {
        formatting_.erase(formatting_.begin() + i);
    }
}

void OpenElements::reconstruct() {
    // A marker counts as open, so that reopening never reaches past it.
    const auto open = [this](qsizetype k) {
        const Formatting& f = formatting_[static_cast<std::size_t>(k)];
        return f.id < 0 || indexOf(f.id) >= 0;
    };
    const qsizetype last = static_cast<qsizetype>(formatting_.size()) - 1;
    if (last < 0 || open(last)) {
        return;
    }
    // Back to the earliest closed entry after the last open one, so that the old nesting is kept:
    // with b and i both closed, k goes from 1 to 0 and b is opened before i.
    qsizetype k = last;
    while (k > 0 && !open(k - 1)) {
        --k;
    }
    for (; k <= last; ++k) {
        Formatting& f = formatting_[static_cast<std::size_t>(k)];
        push(f.tag);
        // Without the new id the entry would still look closed, and the next call would open it
        // again.
        f.id = current().id;
    }
}

void OpenElements::anyOtherEnd(HtmlTag tag) {
    for (qsizetype k = size() - 1; k >= 0; --k) {
        const Element& node = stack_[static_cast<std::size_t>(k)];
        if (node.is(tag)) {
            generateImpliedEnds(tag);
            // Takes whatever the implied ends left above the node, then the node itself at k.
            while (size() > k) {
                pop();
            }
            return;
        }
        // A special element in between shields what is below it: the end tag is ignored.
        if (special(node)) {
            return;
        }
    }
}

// The end of a formatting element that blocks were opened in: it ends where it is, and a copy
// of it goes on in the block after, as browsers mend such pages.
bool OpenElements::adopt(HtmlTag tag) {
    if (!stack_.empty() && current().is(tag) && formattingIndex(current().id) < 0) {
        pop();
        return true;
    }
    // Each round moves the formatting element inside one more block; eight rounds bound the work
    // on deeply nested pages.
    for (int outer = 0; outer < 8; ++outer) {
        qsizetype fi = -1;
        for (qsizetype k = static_cast<qsizetype>(formatting_.size()) - 1; k >= 0; --k) {
            const Formatting& f = formatting_[static_cast<std::size_t>(k)];
            if (f.id < 0) {
                break;
            }
            if (f.tag == tag) {
                fi = k;
                break;
            }
        }
        if (fi < 0) {
            return false;
        }
        const Formatting fe = formatting_[static_cast<std::size_t>(fi)];
        const qsizetype si = indexOf(fe.id);
        // Listed but no longer open: only the entry is left to drop.
        if (si < 0) {
            formatting_.erase(formatting_.begin() + fi);
            return true;
        }
        for (qsizetype k = size() - 1; k > si; --k) {
            if (scopeBoundary(stack_[static_cast<std::size_t>(k)], Scope::Default)) {
                return true;
            }
        }
        // The special element nearest above the formatting one on the stack; the copy will go
        // inside it.
        qsizetype fb = -1;
        for (qsizetype k = si + 1; k < size(); ++k) {
            if (special(stack_[static_cast<std::size_t>(k)])) {
                fb = k;
                break;
            }
        }
        // No block was opened inside, so this is a plain close.
        if (fb < 0) {
            while (size() > si) {
                pop();
            }
            formatting_.erase(formatting_.begin() + fi);
            return true;
        }
        const int fbId = stack_[static_cast<std::size_t>(fb)].id;
        qsizetype bookmark = fi;
        int lastNode = fbId;
        qsizetype ni = fb;
        for (int inner = 1;; ++inner) {
            --ni;
            if (stack_[static_cast<std::size_t>(ni)].id == fe.id) {
                break;
            }
            qsizetype nf = formattingIndex(stack_[static_cast<std::size_t>(ni)].id);
            // Past the third element between the two, an entry is given up, and the element then
            // leaves the stack below. The bookmark shifts when something before it is erased.
            if (inner > 3 && nf >= 0) {
                formatting_.erase(formatting_.begin() + nf);
                bookmark -= nf < bookmark ? 1 : 0;
                nf = -1;
            }
            if (nf < 0) {
                stack_.erase(stack_.begin() + ni);
                continue;
            }
            // The clone takes the old one's place in both lists under one new id, so that they
            // still agree.
            const int clone = nextId_++;
            formatting_[static_cast<std::size_t>(nf)].id = clone;
            stack_[static_cast<std::size_t>(ni)].id = clone;
            // The copy must be listed after the clone nearest the block, since it will be opened
            // inside it.
            if (lastNode == fbId) {
                bookmark = nf + 1;
            }
            lastNode = clone;
        }
        Formatting copy = fe;
        copy.id = nextId_++;
        const qsizetype at = formattingIndex(fe.id);
        formatting_.erase(formatting_.begin() + at);
        bookmark -= at < bookmark ? 1 : 0;
        formatting_.insert(
            formatting_.begin() +
                std::min<qsizetype>(bookmark, static_cast<qsizetype>(formatting_.size())),
            copy);
        Element e = stack_[static_cast<std::size_t>(indexOf(fe.id))];
        stack_.erase(stack_.begin() + indexOf(fe.id));
        e.id = copy.id;
        // Indexes are looked up afresh because the erasures moved them. For b, i, p with ids 3, 4,
        // 5 and the end of b, the stack becomes i 6, p 5, b 7 and the list i 6, b 7; the next
        // round finds no block above b 7 and closes it.
        stack_.insert(stack_.begin() + indexOf(fbId) + 1, e);
    }
    return true;
}
