/*
 * Follows the tree a browser would build, keeping only the open elements and an insertion mode,
 * and hands each element it inserts to the builder. Each token enters through take(), which picks
 * between the rules for SVG and MathML and those of the current HTML mode. A handler may change
 * the mode and ask for the same token again. The answer of take() tells the tokenizer which state
 * to read on in. Facts noted since markBody() can be taken back by dropBody().
 */
#include "PageTree.h"

#include "checks/PageChars.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

using T = HtmlTag;
using State = HtmlTokenizer::State;

bool oneOfThese(HtmlTag tag, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool treeBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

const PageFactsBuilder::Attribute* attributeNamed(const HtmlTokenizer::Token& t,
                                                  QByteArrayView name) {
    for (const PageFactsBuilder::Attribute& a : t.attributes) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

// The attributes as a number that tells tags of other attributes apart, in any order.
std::uint64_t fingerprint(const HtmlTokenizer::Token& t) {
    const auto hash = [](QByteArrayView bytes) {
        return static_cast<std::uint64_t>(std::hash<std::string_view>{}(
            std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))));
    };
    // Summing makes the order of the attributes irrelevant; the unsigned arithmetic simply wraps
    // around when it overflows.
    std::uint64_t sum = t.attributes.size();
    for (const PageFactsBuilder::Attribute& a : t.attributes) {
        sum += hash(a.name) * 31 + hash(a.value) * 0x9E3779B97F4A7C15ull;
    }
    return sum;
}

} // namespace

// The callback given to open_ captures this object, so it is bound to the object's address.
PageTree::PageTree(QByteArrayView utf8, PageFactsBuilder& builder)
    : text_(utf8), builder_(builder), open_([this] { flush(); }) {}

bool PageTree::cdataAllowed() const {
    return !open_.empty() && open_.current().space != Space::Html;
}

HtmlTokenizer::State PageTree::take(const Token& token) {
    tokenBegin_ = token.origin;
    textBegin_ = token.begin;
    // Reset for each token, so that a state asked for by one tag is not asked for again by the
    // next.
    next_ = State::Data;
    switch (token.kind) {
    case Token::Kind::Text:
    case Token::Kind::Cdata: {
        const bool cdata = token.kind == Token::Kind::Cdata;
        // A run of text may need several modes: characters() returns where the rest starts, and
        // the rest is tried again under the mode then in force. Foreign content takes all that is
        // left at once.
        for (qsizetype from = token.begin; from < token.end;) {
            if (foreignRules(nullptr)) {
                bool solid = false;
                // Looks for the first character that is neither blank nor NUL, which clears
                // framesetOk_; once that is false there is nothing left to find out, and the scan
                // is skipped.
                for (qsizetype k = from; k < token.end && !solid && framesetOk_; ++k) {
                    solid = text_[k] != '\0' && !treeBlank(text_[k]);
                }
                framesetOk_ = framesetOk_ && !solid;
                insertText(from, token.end, cdata);
                break;
            }
            from = characters(mode_, from, token.end, cdata);
        }
        break;
    }
    case Token::Kind::Comment:
        flush();
        break;
    case Token::Kind::Doctype:
        // Only a doctype met in the initial mode counts; a later one changes nothing.
        if (mode_ == Mode::Initial) {
            // For "<!DOCTYPE html>" the slice from 9 is " html>", which becomes "html>" when
            // trimmed and "html" once the bracket is cut off, so quirks_ is false. Letter case
            // does not matter.
            QByteArray name = text_.sliced(token.begin + 9, token.end - token.begin - 9)
                                  .toByteArray()
                                  .toLower()
                                  .trimmed();
            name.chop(name.endsWith('>') ? 1 : 0);
            quirks_ = name.trimmed() != "html";
            mode_ = Mode::BeforeHtml;
        }
        break;
    case Token::Kind::StartTag:
        // A false result means that the tag is to be taken again, mostly in another mode, and the
        // choice between foreign and HTML rules is made afresh each time. The count bounds the
        // rounds, so that modes handing a tag to each other cannot loop forever.
        for (int again = 0; again < 32; ++again) {
            if (foreignRules(&token) ? startForeign(token) : start(mode_, token)) {
                break;
            }
        }
        break;
    case Token::Kind::EndTag:
        for (int again = 0; again < 32; ++again) {
            // An end tag under the foreign rules is dealt with in one go, unlike a start tag,
            // which startForeign() can send round again.
            if (foreignRules(&token)) {
                endForeign(token);
                break;
            }
            if (end(mode_, token)) {
                break;
            }
        }
        break;
    case Token::Kind::End:
        endOfFile();
        break;
    }
    return next_;
}

// Tells whether a token falls under the rules for SVG and MathML; a null token stands for
// characters. With a foreign element current, an end tag always does, as the exceptions below
// cover only start tags and characters.
bool PageTree::foreignRules(const Token* t) const {
    if (open_.empty()) {
        return false;
    }
    const OpenElements::Element& e = open_.current();
    if (e.space == Space::Html) {
        return false;
    }
    const bool startTag = t && t->kind == Token::Kind::StartTag;
    const bool chars = !t;
    // Inside a MathML text element, start tags and characters follow the HTML rules, except for
    // <mglyph> and <malignmark>, which remain MathML.
    if (e.mathText && ((startTag && t->tag != T::Mglyph && t->tag != T::Malignmark) || chars)) {
        return false;
    }
    if (e.space == Space::MathMl && e.tag == T::AnnotationXml && startTag && t->tag == T::Svg) {
        return false;
    }
    // At an HTML integration point such as an SVG <desc>, a <p> is read by the HTML rules, while
    // </p> still goes by the foreign ones.
    return !(e.htmlPoint && (startTag || chars));
}

void PageTree::insert(const Token& t, HtmlTag tag, Space space) {
    bool point = false;
    if (space == Space::Svg) {
        point = oneOfThese(tag, {T::Foreignobject, T::Desc, T::Title});
    } else if (space == Space::MathMl && tag == T::AnnotationXml) {
        // <annotation-xml> takes HTML content only when its encoding says so; without that
        // attribute point stays false.
        const PageFactsBuilder::Attribute* encoding = attributeNamed(t, "encoding");
        point = encoding &&
                (encoding->value.compare("text/html", Qt::CaseInsensitive) == 0 ||
                 encoding->value.compare("application/xhtml+xml", Qt::CaseInsensitive) == 0);
    }
    open_.push(tag, space, point,
               space == Space::Html ? QByteArrayView() : HtmlTokenizer::writtenName(text_, t));
    if (space != Space::Html && attributeNamed(t, "xlink:href")) {
        // SVG and MathML read xlink:href as an href of the XLink namespace.
        std::vector<PageFactsBuilder::Attribute> adjusted = t.attributes;
        // The token is const, so the renaming is done on a copy. The new name is a view of a
        // string literal and cannot dangle.
        for (PageFactsBuilder::Attribute& a : adjusted) {
            a.name = PageChars::named(a.name, "xlink:href") ? QByteArrayView("href") : a.name;
        }
        builder_.element(tag, space, adjusted, t.origin);
        return;
    }
    builder_.element(tag, space, t.attributes, t.origin);
}

// Pushed and popped at once: its facts are noted, but nothing can nest in it.
void PageTree::insertVoid(const Token& t, HtmlTag tag) {
    insert(t, tag);
    open_.pop();
}

void PageTree::insertFormatting(const Token& t) {
    insert(t, t.tag);
    open_.pushFormatting(fingerprint(t));
}

void PageTree::rawText(const Token& t, State state, Mode text) {
    insert(t, t.tag);
    // take() returns next_, which makes the tokenizer read what follows as raw text. The current
    // mode must be saved in original_ before it is overwritten.
    next_ = state;
    original_ = mode_;
    mode_ = text;
}

// Adds only attributes whose names the element does not have yet: if names holds id, a later <html
// id="b" lang="en"> gives lang alone. Names added here count for the next merge too.
void PageTree::merge(const Token& t, std::vector<QByteArray>& names) {
    std::vector<PageFactsBuilder::Attribute> added;
    for (const PageFactsBuilder::Attribute& a : t.attributes) {
        if (std::find(names.cbegin(), names.cend(), a.name) == names.cend()) {
            names.push_back(a.name.toByteArray());
            added.push_back(a);
        }
    }
    builder_.element(t.tag, Space::Html, added, t.origin);
    // Comparing addresses tells the <html> element's list from any other. The attributes are
    // copied into byte arrays because dropBody() may need them long after the token is gone.
    if (&names == &htmlNames_ && !added.empty()) {
        HtmlMerge kept{t.origin, {}};
        for (const PageFactsBuilder::Attribute& a : added) {
            kept.attributes.push_back(
                {a.name.toByteArray(), a.value.toByteArray(), a.valueStart, a.verbatim});
        }
        htmlMerges_.push_back(std::move(kept));
    }
}

// Remembers both the facts and the number of merges at the same moment; dropBody() relies on the
// two belonging together.
void PageTree::markBody() {
    beforeBody_ = builder_.mark();
    mergesBeforeBody_ = htmlMerges_.size();
}

void PageTree::dropBody() {
    builder_.rollBack(beforeBody_);
    // What later <html> tags gave the <html> element stays with it.
    for (std::size_t m = mergesBeforeBody_; m < htmlMerges_.size(); ++m) {
        // These are views of bytes owned by htmlMerges_, which must not change until element()
        // returns.
        std::vector<PageFactsBuilder::Attribute> attributes;
        for (const KeptAttribute& a : htmlMerges_[m].attributes) {
            attributes.push_back({a.name, a.value, a.valueStart, a.verbatim});
        }
        builder_.element(T::Html, Space::Html, attributes, htmlMerges_[m].offset);
    }
}

bool PageTree::tableMode() const {
    // Column groups and a select inside a table are not counted here.
    return mode_ == Mode::InTable || mode_ == Mode::InCaption || mode_ == Mode::InTableBody ||
           mode_ == Mode::InRow || mode_ == Mode::InCell;
}

// Leaves the nearest HTML element with one of the tags open and current. A foreign element of the
// same tag does not stop it, and if none is found the stack ends up empty.
void PageTree::clearTo(std::initializer_list<HtmlTag> tags) {
    while (!open_.empty() &&
           !(open_.current().space == Space::Html && oneOfThese(open_.current().tag, tags))) {
        open_.pop();
    }
}

// Goes from the innermost open element outwards, and the first one that decides a mode wins.
void PageTree::resetMode() {
    for (qsizetype k = open_.size() - 1; k >= 0; --k) {
        const OpenElements::Element& node = open_.at(k);
        const bool last = k == 0;
        // By the element alone, whatever its namespace, as the reader the tree is checked
        // against goes by it (an SVG <select> puts it in the select's mode).
        {
            switch (node.tag) {
            case T::Select:
                mode_ = Mode::InSelect;
                // A <table> further out gives the select its table mode, but a <template> in
                // between hides that table. The outermost element is not looked at.
                for (qsizetype j = k - 1; j > 0; --j) {
                    if (open_.at(j).tag == T::Template) {
                        break;
                    }
                    if (open_.at(j).tag == T::Table) {
                        mode_ = Mode::InSelectInTable;
                        break;
                    }
                }
                return;
            case T::Td:
            case T::Th:
                // A cell or head at the bottom of the stack decides nothing, so the mode falls to
                // InBody below.
                if (!last) {
                    mode_ = Mode::InCell;
                    return;
                }
                break;
            case T::Tr:
                mode_ = Mode::InRow;
                return;
            case T::Tbody:
            case T::Thead:
            case T::Tfoot:
                mode_ = Mode::InTableBody;
                return;
            case T::Caption:
                mode_ = Mode::InCaption;
                return;
            case T::Colgroup:
                mode_ = Mode::InColumnGroup;
                return;
            case T::Table:
                mode_ = Mode::InTable;
                return;
            case T::Template:
                // The innermost template's own mode, kept on a separate stack, applies here.
                mode_ = templateModes_.empty() ? Mode::InBody : templateModes_.back();
                return;
            case T::Head:
                if (!last) {
                    mode_ = Mode::InHead;
                    return;
                }
                break;
            case T::Body:
                mode_ = Mode::InBody;
                return;
            case T::Frameset:
                mode_ = Mode::InFrameset;
                return;
            case T::Html:
                mode_ = hasHead_ ? Mode::AfterHead : Mode::BeforeHead;
                return;
            default:
                break;
            }
        }
        if (last) {
            mode_ = Mode::InBody;
            return;
        }
    }
    // Reached only when no element is open, as the loop returns at the bottom element at the
    // latest.
    mode_ = Mode::InBody;
}

void PageTree::endOfFile() {
    // The end token brings no text of its own; only what was gathered before it is left to pass
    // on.
    flush();
}
