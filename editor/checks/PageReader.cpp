/*
 * Turns a file's bytes into facts by way of UTF-8 text, which each offset is counted in. A page is
 * parsed into a Gumbo tree, and one walk over it in document order notes ids, references, the base
 * address and pictures without alt. The tree's nodes point back into the UTF-8 text, and those
 * pointers are what places are worked out from, so text and tree must both live until the walk
 * ends. A style sheet needs no tree: its addresses come straight from CssReader.
 */
#include "PageReader.h"

#include "checks/CssReader.h"
#include "checks/LinePlaces.h"
#include "services/files/FileCodec.h"

#include <cstring>
#include <functional>
#include <gumbo.h>
#include <memory>

namespace {

// The page's text as UTF-8, without a byte-order mark: the columns count from after it, as the
// editor, which keeps the mark apart from the text, counts them.
QByteArray pageUtf8(const QByteArray& bytes) {
    const DecodedText decoded = FileCodec::decode(bytes);
    switch (decoded.encoding) {
    case Encoding::Utf8:
        return bytes;
    case Encoding::Utf8WithBom:
        // A UTF-8 byte-order mark is the three bytes EF BB BF.
        return bytes.mid(3);
    case Encoding::Windows1252:
        break;
    }
    return decoded.text.toUtf8();
}

bool asciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool attributeNamed(const char* name, const char* expected) {
    return std::strcmp(name, expected) == 0;
}

// One pass over the parsed page, in document order, noting its facts.
class PageWalk {
public:
    // The text and the facts are held by reference, so both must outlive the walk.
    PageWalk(const QByteArray& utf8, PageFacts& facts)
        : text_(utf8), places_(QByteArrayView(utf8)), facts_(facts) {}

    // Keeps its own stack instead of recursing, so that deeply nested markup cannot use up the
    // call stack. Text and comment nodes are passed over here; the text of a <style> is read when
    // its element is.
    void walk(GumboNode* root) {
        std::vector<GumboNode*> stack{root};
        while (!stack.empty()) {
            GumboNode* node = stack.back();
            stack.pop_back();
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE &&
                node->type != GUMBO_NODE_DOCUMENT) {
                continue;
            }
            const GumboVector& children = node->type == GUMBO_NODE_DOCUMENT
                                              ? node->v.document.children
                                              : node->v.element.children;
            if (node->type != GUMBO_NODE_DOCUMENT) {
                element(node->v.element, children);
            }
            // Pushed last to first, so that the first child is popped next and the walk keeps
            // document order. The based flag of a reference relies on this, as it depends on
            // whether a <base> was met before.
            for (unsigned k = children.length; k > 0; --k) {
                stack.push_back(static_cast<GumboNode*>(children.data[k - 1]));
            }
        }
    }

private:
    // Elements the parser adds by itself have no source text, and their pointers lie outside the
    // page; these give offset 0. A pointer just past the last byte is still accepted.
    qsizetype offsetOf(const char* p) const {
        return p >= text_.constData() && p <= text_.constData() + text_.size()
                   ? p - text_.constData()
                   : 0;
    }

    // Whether a reference is based is settled when it is added: one met while facts_.base is empty
    // stays unbased, even if a <base> follows.
    void add(const QString& url, qsizetype offset) {
        facts_.references.push_back({url, places_.at(offset), !facts_.base.isEmpty()});
    }

    // Where the value's character `index` was written: exact when the value stands in the page
    // as it is, else (character references, line breaks) the start of the value.
    static qsizetype inValue(const GumboAttribute& a, qsizetype start, qsizetype index) {
        // Gumbo's original_value includes the quotes. For "a.png" in quotes raw is 7, quotes 2 and
        // length 5, and the bytes match, so index 2 lies at start + 2. For "a&amp;b" raw is 9 but
        // the value a&b has length 3, so each index gives start.
        const std::size_t raw = a.original_value.length;
        const std::size_t quotes =
            raw > 0 && (a.original_value.data[0] == '"' || a.original_value.data[0] == '\'') ? 2
                                                                                             : 0;
        const std::size_t length = std::strlen(a.value);
        const bool same = raw >= quotes && raw - quotes == length &&
                          std::memcmp(a.original_value.data + quotes / 2, a.value, length) == 0;
        return same ? start + index : start;
    }

    // Steps over the opening quote when there is one, so that the offset is that of the value's
    // first character.
    qsizetype valueStart(const GumboAttribute& a) const {
        const qsizetype at = offsetOf(a.original_value.data);
        const bool quoted = a.original_value.length > 0 &&
                            (a.original_value.data[0] == '"' || a.original_value.data[0] == '\'');
        return at + (quoted ? 1 : 0);
    }

    void attributeUrl(const GumboAttribute& a) {
        // Browsers drop the ASCII blanks around an address.
        const QByteArrayView value(a.value);
        // For "  a.png " from ends at 2 and to at 7, which leaves a.png. A value of blanks alone
        // ends with from equal to to and is added as an empty address.
        qsizetype from = 0, to = value.size();
        while (from < to && asciiBlank(value[from])) {
            ++from;
        }
        while (to > from && asciiBlank(value[to - 1])) {
            --to;
        }
        // The index handed on is from, so the place is that of the address and not of the blanks
        // before it.
        add(QString::fromUtf8(value.sliced(from, to - from)), inValue(a, valueStart(a), from));
    }

    // Each candidate's address of a srcset: the words that start the comma-separated
    // candidates, the descriptors ("2x", "480w") after them aside.
    void srcset(const GumboAttribute& a) {
        const qsizetype start = valueStart(a);
        const QByteArrayView v(a.value);
        // With "a.png 2x, b.png" the first word spans 0 to 5, the descriptor loop stops at the
        // comma at 8, and the next round skips the comma and the blank and reads b.png from 10 to
        // 15.
        qsizetype i = 0;
        while (i < v.size()) {
            while (i < v.size() && (asciiBlank(v[i]) || v[i] == ',')) {
                ++i;
            }
            const qsizetype from = i;
            while (i < v.size() && !asciiBlank(v[i])) {
                ++i;
            }
            qsizetype to = i;
            // A comma inside a word belongs to the address; only commas at its end are cut off.
            const bool commaEnded = to > from && v[to - 1] == ',';
            while (to > from && v[to - 1] == ',') {
                --to;
            }
            if (to > from) {
                add(QString::fromUtf8(v.sliced(from, to - from)), inValue(a, start, from));
            }
            // In "a.png, b.png" the comma has already ended the candidate. Without this the
            // descriptor loop would run on over b.png, up to the next comma or the end.
            if (commaEnded) {
                continue;
            }
            // The descriptors, up to the comma outside parentheses that ends the candidate.
            int depth = 0;
            // A closing parenthesis without an opening one leaves depth at 0, while an unclosed
            // opening one carries the loop to the end of the value.
            while (i < v.size() && !(v[i] == ',' && depth == 0)) {
                depth += v[i] == '(' ? 1 : v[i] == ')' && depth > 0 ? -1 : 0;
                ++i;
            }
        }
    }

    // The caller's offset function turns a position in the sheet into one in the page, since a
    // style attribute may hold character references and a <style> element's raw text does not need
    // that care.
    void css(QByteArrayView sheet, const std::function<qsizetype(qsizetype)>& offset) {
        for (const CssReader::Url& u : CssReader::read(sheet)) {
            add(u.url.trimmed(), offset(u.offset));
        }
    }

    // Null when the element has no such attribute.
    static const GumboAttribute* attribute(const GumboElement& e, const char* name) {
        return gumbo_get_attribute(&e.attributes, name);
    }

    // Tag tests made through is() hold for HTML elements only, so an SVG <a> does not pass for an
    // HTML one; an href is taken from any SVG element instead.
    void element(const GumboElement& e, const GumboVector& children) {
        const bool html = e.tag_namespace == GUMBO_NAMESPACE_HTML;
        const bool svg = e.tag_namespace == GUMBO_NAMESPACE_SVG;
        const GumboTag tag = e.tag;
        const auto is = [&](GumboTag t) { return html && tag == t; };
        bool hasAlt = false;
        for (unsigned k = 0; k < e.attributes.length; ++k) {
            const auto& a = *static_cast<const GumboAttribute*>(e.attributes.data[k]);
            const char* n = a.name;
            if (attributeNamed(n, "id") || (attributeNamed(n, "name") && is(GUMBO_TAG_A))) {
                facts_.ids.insert(QString::fromUtf8(a.value));
            } else if (attributeNamed(n, "href")) {
                if (is(GUMBO_TAG_A) || is(GUMBO_TAG_AREA) || is(GUMBO_TAG_LINK) || svg) {
                    attributeUrl(a);
                } else if (is(GUMBO_TAG_BASE) && facts_.base.isEmpty()) {
                    // Read from the page's place; what follows is read from the base.
                    facts_.base = QString::fromUtf8(a.value).trimmed();
                }
            } else if (attributeNamed(n, "src")) {
                // Looked up by name because type may be written after src in the same tag; an
                // <input> loads its src only when type is image, in any letter case.
                const GumboAttribute* type = attribute(e, "type");
                if (is(GUMBO_TAG_IMG) || is(GUMBO_TAG_SCRIPT) || is(GUMBO_TAG_IFRAME) ||
                    is(GUMBO_TAG_AUDIO) || is(GUMBO_TAG_VIDEO) || is(GUMBO_TAG_SOURCE) ||
                    is(GUMBO_TAG_TRACK) || is(GUMBO_TAG_EMBED) ||
                    (is(GUMBO_TAG_INPUT) && type &&
                     QByteArrayView(type->value).compare("image", Qt::CaseInsensitive) == 0)) {
                    attributeUrl(a);
                }
            } else if (attributeNamed(n, "srcset") && (is(GUMBO_TAG_IMG) || is(GUMBO_TAG_SOURCE))) {
                srcset(a);
            } else if ((attributeNamed(n, "poster") && is(GUMBO_TAG_VIDEO)) ||
                       (attributeNamed(n, "data") && is(GUMBO_TAG_OBJECT))) {
                attributeUrl(a);
            } else if (attributeNamed(n, "style")) {
                const qsizetype start = valueStart(a);
                css(QByteArrayView(a.value), [&](qsizetype at) { return inValue(a, start, at); });
            } else if (attributeNamed(n, "alt")) {
                hasAlt = true;
            }
        }
        // Decided after the loop, as alt may stand anywhere in the tag. An empty alt counts as
        // one.
        if (is(GUMBO_TAG_IMG) && !hasAlt) {
            facts_.imagesWithoutAlt.push_back(places_.at(offsetOf(e.original_tag.data)));
        }
        // Tested without the namespace, so the <style> of an SVG drawing is read as well.
        if (tag == GUMBO_TAG_STYLE) {
            // Its text stands in the page as it is (no character references are read in it).
            for (unsigned k = 0; k < children.length; ++k) {
                const auto* child = static_cast<const GumboNode*>(children.data[k]);
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                    // The raw source piece is read instead of the parsed text, so that adding
                    // start to a position in it gives the position in the page.
                    const GumboStringPiece& raw = child->v.text.original_text;
                    const qsizetype start = offsetOf(raw.data);
                    css(QByteArrayView(raw.data, static_cast<qsizetype>(raw.length)),
                        [start](qsizetype at) { return start + at; });
                }
            }
        }
    }

    const QByteArray& text_;
    LinePlaces places_;
    PageFacts& facts_;
};

} // namespace

PageFacts PageReader::readPage(const QByteArray& bytes) {
    const QByteArray utf8 = pageUtf8(bytes);
    GumboOptions options = kGumboDefaultOptions;
    // Only the tree is used: the parse errors, which cost a third of the time, are not kept.
    options.max_errors = 0;
    // Holds options by reference and runs when out goes, so options must be declared before out.
    const auto destroy = [&options](GumboOutput* out) { gumbo_destroy_output(&options, out); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> out(
        gumbo_parse_with_options(&options, utf8.constData(), static_cast<std::size_t>(utf8.size())),
        destroy);
    PageFacts facts;
    PageWalk(utf8, facts).walk(out->document);
    return facts;
}

PageFacts PageReader::readStyleSheet(const QByteArray& bytes) {
    const QByteArray utf8 = pageUtf8(bytes);
    const LinePlaces places{QByteArrayView(utf8)};
    PageFacts facts;
    for (const CssReader::Url& u : CssReader::read(utf8)) {
        // A style sheet has no <base>, so none of its references is based.
        facts.references.push_back({u.url.trimmed(), places.at(u.offset), false});
    }
    return facts;
}
