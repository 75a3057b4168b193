#pragma once

#include "checks/HtmlTag.h"
#include "checks/PageFactsBuilder.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// The elements a browser has open while it reads a page, and the formatting elements (b, i,
// a, ...) it carries on past the ends of the blocks they were in, as the tree of the page
// would hold them; only what decides how later tags are read is kept (no text, no tree).
class OpenElements {
public:
    using Space = PageFactsBuilder::Space;
    struct Element {
        HtmlTag tag = HtmlTag::Unknown;
        Space space = Space::Html;
        // An SVG foreignObject, desc or title, or a MathML annotation-xml of HTML: HTML again.
        bool htmlPoint = false;
        // A MathML mi, mo, mn, ms or mtext, whose tags are HTML's.
        bool mathText = false;
        int id = 0;
        // An SVG or MathML element's name as its tag wrote it: their end tags go by it.
        QByteArrayView name;
        bool is(HtmlTag t) const { return space == Space::Html && tag == t; }
    };
    enum class Scope { Default, ListItem, Button, Table, Select };

    // changed is called before every element is put on or taken off.
    explicit OpenElements(std::function<void()> changed);

    bool empty() const { return stack_.empty(); }
    qsizetype size() const { return static_cast<qsizetype>(stack_.size()); }
    const Element& current() const { return stack_.back(); }
    const Element& at(qsizetype i) const { return stack_[static_cast<std::size_t>(i)]; }
    bool contains(HtmlTag tag) const;
    qsizetype indexOf(int id) const;

    void push(HtmlTag tag, Space space = Space::Html, bool htmlPoint = false,
              QByteArrayView name = {});
    void pop();
    void popUntil(std::initializer_list<HtmlTag> tags);
    void remove(int id);
    bool inScope(HtmlTag tag, Scope scope = Scope::Default) const;
    bool idInScope(int id) const;
    bool special(const Element& e) const;
    bool anyInScope(std::initializer_list<HtmlTag> tags, Scope scope = Scope::Default) const;
    // Pops dd, dt, li, option, optgroup, p, rb, rp, rt, rtc but `except`.
    void generateImpliedEnds(HtmlTag except = HtmlTag::Unknown);
    void closeP();

    // The list of formatting elements: the current element goes on it, with its attributes'
    // fingerprint, by which three alike are told.
    void pushFormatting(std::uint64_t attributes);
    void pushMarker();
    void clearToMarker();
    // The last formatting element named tag since the last marker, -1 for none.
    int formattingId(HtmlTag tag) const;
    void removeFormatting(int id);
    void reconstruct();
    // Answers false when the end tag is to be read as any other.
    bool adopt(HtmlTag tag);
    void anyOtherEnd(HtmlTag tag);

private:
    struct Formatting {
        // -1 for a marker.
        int id = -1;
        HtmlTag tag = HtmlTag::Unknown;
        std::uint64_t attributes = 0;
    };
    qsizetype formattingIndex(int id) const;

    std::vector<Element> stack_;
    std::vector<Formatting> formatting_;
    int nextId_ = 1;
    std::function<void()> changed_;
};
